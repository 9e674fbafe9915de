#pragma once

// How far two runs of bytes agree when ASCII letters may differ in case:
// the comparison of tokens under ignore_case, a block at a time. Each scan
// path of the library has its own loop; all of them give the same result.

#include <cstddef>

#include "checker/scan_path.h"

namespace checker::stock {

/// Of the first `count` bytes of `a` and `b`, the count of leading pairs
/// that are equal or are one ASCII letter in its two cases. Cannot fail.
using FoldedPrefix = std::size_t (*)(const unsigned char* a, const unsigned char* b, std::size_t count);

/// The FoldedPrefix of `path`: 16 bytes a step on a vector path, 8 in a
/// 64-bit word on the scalar one and on CPUs without vector compares known
/// to the library. Cannot fail.
FoldedPrefix folded_prefix_on(ScanPath path);

/// The word-at-a-time FoldedPrefix, the reference of the others.
std::size_t folded_prefix_by_words(const unsigned char* a, const unsigned char* b, std::size_t count);

}  // namespace checker::stock
