#pragma once

// How far two runs of bytes agree, byte for byte or with ASCII letters in
// either case: the comparison of tokens right after a difference, where the
// next one mostly lies within a line, a block at a time. Each scan path of
// the library has its own loop; all of them give the same result.

#include <cstddef>
#include <span>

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

/// Places in two runs of bytes, `a` and `b`.
struct PrefixEnd {
  std::size_t a = 0;
  std::size_t b = 0;
};

/// Of `a` and `b` from `from` on, how far they agree where one file ends
/// its lines with CR LF and the other with LF: equal pairs are passed, and
/// so is a CR that stands right before an LF on one side where the other
/// side has that LF (the CR's side moves on by one byte more than the
/// other). Stops at the first pair that is neither, or at the end of
/// either run; a CR that is the last byte of its run is not passed. Where
/// CR is a blank and LF a blank or a line break, and blanks need not
/// match, the two sides are then where the comparison byte by byte would
/// take them on after matching the same tokens. Cannot fail.
using LineEndPrefix = PrefixEnd (*)(std::span<const unsigned char> a, std::span<const unsigned char> b,
                                    PrefixEnd from);

/// The LineEndPrefix of `path`: 64 bytes a step in two compares on AVX2,
/// four on SSE2, 8 bytes in a word on the scalar path and on CPUs without
/// vector compares known to the library. Cannot fail.
LineEndPrefix line_end_prefix_on(ScanPath path);

/// The word-at-a-time LineEndPrefix, the reference of the others.
PrefixEnd line_end_prefix_by_words(std::span<const unsigned char> a, std::span<const unsigned char> b,
                                   PrefixEnd from);

/// The LineEndPrefix of `path` under which a pair of bytes that are one
/// ASCII letter in its two cases is equal too (as for FoldedPrefix), in the
/// same steps. Cannot fail.
LineEndPrefix folded_line_end_prefix_on(ScanPath path);

/// The word-at-a-time folded LineEndPrefix, the reference of the others.
PrefixEnd folded_line_end_prefix_by_words(std::span<const unsigned char> a, std::span<const unsigned char> b,
                                          PrefixEnd from);

}  // namespace checker::stock
