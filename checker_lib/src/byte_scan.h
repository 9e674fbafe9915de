#pragma once

#include <cstdint>
#include <vector>

#include "checker/char_set.h"

namespace checker::detail {

/// The first byte in [begin, end) that is a member of `stops`, or `end`
/// when there is none.
const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const CharSet& stops);

/// The ways find_stop can run; every one gives the same results.
enum class ScanPath : std::uint8_t { scalar, sse2, avx2 };

/// The paths this CPU can run, scalar first.
std::vector<ScanPath> available_scan_paths();

/// Makes every later scan run on `path`, which must be available; for tests.
void force_scan_path(ScanPath path);

}  // namespace checker::detail
