#pragma once

// Block scans for the bytes that separate tokens in every rule set of the
// stock checkers (space, tab, CR, LF; under the C locale's reading VT and FF
// too, see checker::Reading), written so that the compiler
// takes many bytes a step: the bytes are compared with each value, the
// results combined without branches, and sums kept in bytes within a block.

#include <cstddef>
#include <cstdint>
#include <span>

namespace checker::stock {

/// 1 when `x` is 0, else 0, in byte arithmetic alone: (x - 1) & ~x has its
/// top bit set exactly for 0. Comparisons would turn into wider types that
/// keep the loops below from taking 16 bytes a step.
constexpr unsigned char is_zero(unsigned char x) {
  return static_cast<unsigned char>(static_cast<unsigned char>((x - 1) & ~x) >> 7);
}

/// 1 for space, tab, CR and LF, 0 for every other byte.
constexpr unsigned char is_separator(unsigned char byte) {
  return static_cast<unsigned char>(is_zero(byte ^ ' ') | is_zero(byte ^ '\t') |
                                    is_zero(byte ^ '\r') | is_zero(byte ^ '\n'));
}

/// 1 for the C locale's six blanks: space, and tab to CR (tab, LF, VT, FF,
/// CR) as one range; 0 for every other byte.
constexpr unsigned char is_c_locale_separator(unsigned char byte) {
  return static_cast<unsigned char>(is_zero(byte ^ ' ') |
                                    static_cast<unsigned char>(static_cast<unsigned char>(byte - '\t') < 5));
}

/// The separators below 64 as one bit each: the native four, with VT and
/// FF when `c_locale`.
constexpr std::uint64_t separator_bits(bool c_locale) {
  constexpr std::uint64_t NATIVE =
      (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\r') | (std::uint64_t{1} << '\n');
  return c_locale ? NATIVE | (std::uint64_t{1} << '\v') | (std::uint64_t{1} << '\f') : NATIVE;
}

/// The same test for code that takes one byte at a time, with no branch
/// for the compiler to mispredict: a look-up in a 64-bit mask; the native
/// four unless `c_locale`.
constexpr unsigned is_separator_byte(unsigned char byte, bool c_locale = false) {
  return static_cast<unsigned>(byte <= ' ') & static_cast<unsigned>((separator_bits(c_locale) >> (byte & 63)) & 1);
}

/// The index of the last separator in `bytes`, or bytes.size() when there
/// is none: the C locale's six when `c_locale`, else the native four.
std::size_t last_separator(std::span<const unsigned char> bytes, bool c_locale = false);

/// How many tokens start in `bytes`: bytes that are no separator and follow
/// a separator, the first one counting when `after_separator`; separators as
/// last_separator takes them.
std::uint64_t token_starts(std::span<const unsigned char> bytes, bool after_separator, bool c_locale = false);

}  // namespace checker::stock
