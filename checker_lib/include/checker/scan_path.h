#pragma once

// The ways the library's block scans run. One path serves the whole
// process: the widest this CPU runs, unless the environment variable
// CHECKER_SCAN_PATH or force_scan_path names another. Every path gives the
// same results; only their speed differs. A checker with block scans of its
// own runs them on the path chosen here, so that one choice holds for all.

#include <cstdint>
#include <string_view>
#include <vector>

namespace checker {

/// A way the block scans run: a byte or a word at a time, or 16 or 32 bytes
/// at a time in the CPU's vector registers.
enum class ScanPath : std::uint8_t { scalar, sse2, avx2 };

/// The paths this CPU can run, scalar first, narrowest to widest. Throws
/// std::bad_alloc when memory runs out.
std::vector<ScanPath> available_scan_paths();

/// Makes every later scan run on `path`; a path this CPU cannot run is
/// ignored and the current one stays. Cannot fail.
void force_scan_path(ScanPath path);

/// The path scans run on now: the widest this CPU runs until a path is
/// forced. Cannot fail.
ScanPath active_scan_path();

/// The name of `path`: "scalar", "sse2" or "avx2", as force_scan_path_named
/// and CHECKER_SCAN_PATH take it. Cannot fail.
std::string_view scan_path_name(ScanPath path);

/// Forces the path named "scalar", "sse2" or "avx2"; any other name, and a
/// path this CPU cannot run, leaves the current one. Cannot fail.
void force_scan_path_named(std::string_view name);

}  // namespace checker
