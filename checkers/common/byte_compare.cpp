#include "byte_compare.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace checker::stock {

namespace {

constexpr std::uint64_t ONES = 0x0101010101010101ull;
constexpr std::uint64_t HIGH = 0x80 * ONES;
constexpr std::uint64_t LOW = 0x7F * ONES;

// The high bit of each byte of `x` that is zero, exactly: no carry leaves a byte.
std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & LOW) + LOW) | x) & HIGH; }

// The high bit of each byte of `word` that is a lower-case ASCII letter.
std::uint64_t lower_letters(std::uint64_t word) {
  const std::uint64_t low = word & LOW;
  const std::uint64_t from_a = low + (0x80 - 'a') * ONES;       // high bit: byte >= 'a'
  const std::uint64_t past_z = low + (0x80 - 'z' - 1) * ONES;  // high bit: byte > 'z'
  return from_a & ~past_z & ~word & HIGH;
}

// The high bit of each byte where `x` and `y` agree: equal, or a letter in
// its two cases (they differ in bit 5 alone and the lower case is a letter).
std::uint64_t agreeing_bytes(std::uint64_t x, std::uint64_t y) {
  const std::uint64_t differing = x ^ y;
  return zero_bytes(differing) | (zero_bytes(differing ^ (0x20 * ONES)) & lower_letters(x | 0x20 * ONES));
}

bool agree(unsigned char a, unsigned char b) {
  if (a == b) return true;
  const unsigned char lower = static_cast<unsigned char>(a | 0x20);
  return (a ^ b) == 0x20 && lower >= 'a' && lower <= 'z';
}

}  // namespace

std::size_t folded_prefix_by_words(const unsigned char* a, const unsigned char* b, std::size_t count) {
  std::size_t i = 0;
  for (; count - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    const std::uint64_t differing = ~agreeing_bytes(x, y) & HIGH;
    if (differing != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                                 : std::countl_zero(differing);
      return i + static_cast<std::size_t>(bit / 8);
    }
  }
  while (i < count && agree(a[i], b[i])) ++i;
  return i;
}

std::size_t short_prefix_by_words(const unsigned char* a, const unsigned char* b, std::size_t count) {
  count = count < SHORT_PREFIX ? count : SHORT_PREFIX;
  std::size_t i = 0;
  for (; count - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) {
      const std::uint64_t differing = x ^ y;
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                                 : std::countl_zero(differing);
      return i + static_cast<std::size_t>(bit / 8);
    }
  }
  while (i < count && a[i] == b[i]) ++i;
  return i;
}

namespace {

// The line-end prefix a word at a time: with FOLD, a pair agrees when its
// bytes are equal or one ASCII letter in its two cases, else when equal.
template <bool FOLD>
PrefixEnd line_end_prefix_of(std::span<const unsigned char> a, std::span<const unsigned char> b, PrefixEnd from) {
  const unsigned char* x = a.data();
  const unsigned char* y = b.data();
  std::size_t i = from.a;
  std::size_t j = from.b;
  // A word a step while a word and the byte after it lie within both runs,
  // so that the byte after a CR may be looked at without a bound check.
  while (a.size() - i > sizeof(std::uint64_t) && b.size() - j > sizeof(std::uint64_t)) {
    std::uint64_t u, v;
    std::memcpy(&u, x + i, sizeof u);
    std::memcpy(&v, y + j, sizeof v);
    const std::uint64_t differing = FOLD ? ~agreeing_bytes(u, v) & HIGH : u ^ v;
    if (differing == 0) {
      i += sizeof u;
      j += sizeof v;
      continue;
    }
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                               : std::countl_zero(differing);
    i += static_cast<std::size_t>(bit / 8);
    j += static_cast<std::size_t>(bit / 8);
    if (x[i] == '\n' && y[j] == '\r' && y[j + 1] == '\n') {
      i += 1;
      j += 2;
    } else if (y[j] == '\n' && x[i] == '\r' && x[i + 1] == '\n') {
      i += 2;
      j += 1;
    } else {
      return {i, j};
    }
  }
  while (i < a.size() && j < b.size()) {
    if (FOLD ? agree(x[i], y[j]) : x[i] == y[j]) {
      ++i;
      ++j;
    } else if (x[i] == '\n' && y[j] == '\r' && j + 1 < b.size() && y[j + 1] == '\n') {
      ++j;
    } else if (y[j] == '\n' && x[i] == '\r' && i + 1 < a.size() && x[i + 1] == '\n') {
      ++i;
    } else {
      break;
    }
  }
  return {i, j};
}

}  // namespace

PrefixEnd line_end_prefix_by_words(std::span<const unsigned char> a, std::span<const unsigned char> b,
                                   PrefixEnd from) {
  return line_end_prefix_of<false>(a, b, from);
}

PrefixEnd folded_line_end_prefix_by_words(std::span<const unsigned char> a, std::span<const unsigned char> b,
                                          PrefixEnd from) {
  return line_end_prefix_of<true>(a, b, from);
}

}  // namespace checker::stock
