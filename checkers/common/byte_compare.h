#pragma once

// How far two runs of bytes agree, byte for byte or with ASCII letters in
// either case: the comparison of tokens right after a difference, where the
// next one mostly lies within a line, a block at a time. Each scan path of
// the library has its own loop; all of them give the same result.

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

/// Of the first `count` bytes of `a` and `b`, at most SHORT_PREFIX, the count
/// of leading pairs that are equal. Cannot fail.
using ShortPrefix = std::size_t (*)(const unsigned char* a, const unsigned char* b, std::size_t count);

/// The most bytes a ShortPrefix compares: past them equal runs are long, and
/// a block compare of the C library's takes them.
inline constexpr std::size_t SHORT_PREFIX = 256;

/// The ShortPrefix of `path`: 16 bytes a step on a vector path, 8 in a word
/// on the scalar one and on CPUs without vector compares known to the
/// library. Cannot fail.
ShortPrefix short_prefix_on(ScanPath path);

/// The word-at-a-time ShortPrefix, the reference of the others.
std::size_t short_prefix_by_words(const unsigned char* a, const unsigned char* b, std::size_t count);

}  // namespace checker::stock
