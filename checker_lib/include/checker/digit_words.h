#pragma once

// Decimal digits eight at a time in a 64-bit word: the arithmetic of the
// typed reads' fast paths, which run inline in the checker's own code. Not
// part of the interface; nothing here can fail.

#include <bit>
#include <cstdint>
#include <cstring>

namespace checker::detail {

/// The bytes that stand between values: tab, LF, CR and space, every one
/// below 33, as one bit each; a constant.
inline constexpr std::uint64_t BLANK_BITS = (1ull << 9) | (1ull << 10) | (1ull << 13) | (1ull << 32);

/// Every byte's answer to "is it a blank?", one load instead of a range test
/// and a bit test; a constant.
inline constexpr struct BlankTable {
  bool of[256];
} BLANK_TABLE = [] {
  BlankTable table{};
  for (int byte = 0; byte <= 32; ++byte) table.of[byte] = ((BLANK_BITS >> byte) & 1) != 0;
  return table;
}();

/// True when `byte` is a blank (tab, LF, CR, space); cannot fail.
constexpr bool is_blank(unsigned char byte) { return BLANK_TABLE.of[byte]; }

/// True when `byte` is a decimal digit; cannot fail.
constexpr bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

/// A word of eight ones, one a byte; a constant.
inline constexpr std::uint64_t BYTE_ONES = 0x0101010101010101ull;

/// The eight bytes at `at` as a word whose lowest byte is the first, each
/// turned into its digit value by XOR 0x30 (a digit becomes 0 to 9, any other
/// byte something above 9); reads exactly eight bytes, cannot fail.
inline std::uint64_t digit_values_at(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
    word = swapped;
  }
  return word ^ (0x30 * BYTE_ONES);
}

/// Eight bytes as digit values, with the bytes that are no digit flagged.
struct DigitWord {
  std::uint64_t values;  ///< each byte minus '0': its digit value when it is a digit
  std::uint64_t flags;   ///< the high bit of the first byte that is no digit, of none before it
};

/// The eight bytes at `at`, the lowest byte the first, as a DigitWord:
/// `flags` is 0 exactly when all eight are digits, and its lowest set bit
/// is the first byte that is no digit (the bytes after that one may be
/// flagged or not); reads exactly eight bytes, cannot fail. A byte below
/// '0' borrows in the subtraction, one above '9' sets its high bit in the
/// addition or the subtraction; digits before it neither borrow nor carry.
/// One operation fewer, and one constant, than non_digit_flags.
inline DigitWord digit_word_at(const unsigned char* at) {
  std::uint64_t word = digit_values_at(at) ^ (0x30 * BYTE_ONES);
  std::uint64_t values = word - 0x30 * BYTE_ONES;
  return {values, ((word + 0x46 * BYTE_ONES) | values) & (0x80 * BYTE_ONES)};
}

/// The high bit of every byte of `values` above 9, that is of every byte
/// that was no digit; cannot fail. Masking to seven bits first keeps the sum
/// of each byte within it, so no carry crosses into the next one.
constexpr std::uint64_t non_digit_flags(std::uint64_t values) {
  return ((((values & (0x7F * BYTE_ONES)) + 0x76 * BYTE_ONES) | values) & (0x80 * BYTE_ONES));
}

/// The number the eight digit values of `values` make, the lowest byte the
/// most significant digit; cannot fail. Paired into two-digit, four-digit
/// and eight-digit numbers by one multiply each.
constexpr std::uint64_t eight_digits_value(std::uint64_t values) {
  values = ((values * (1 + (10 << 8))) >> 8) & 0x00FF00FF00FF00FFull;
  values = ((values * (1 + (100 << 16))) >> 16) & 0x0000FFFF0000FFFFull;
  return (values * (1 + (10000ull << 32))) >> 32;
}

/// The number the first `count` (0 to 8) digit values of `values` make, the
/// lowest byte the most significant digit; cannot fail. The digits are moved
/// to the top of the word, zeros coming in below as leading zeros.
constexpr std::uint64_t leading_digits_value(std::uint64_t values, int count) {
  if (count == 0) return 0;
  return eight_digits_value(values << ((8 * (8 - count)) & 63));
}

/// Ten to the powers 0 to 16; a constant.
inline constexpr std::uint64_t POWERS_OF_TEN[] = {
    1ull,          10ull,          100ull,          1000ull,          10000ull,          100000ull,
    1000000ull,    10000000ull,    100000000ull,    1000000000ull,    10000000000ull,    100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull};

/// A run of digits: how many (16 when there may be more) and their value.
struct DigitRun {
  int count;           ///< 0 to 16
  std::uint64_t value; ///< the number the first `count` digits make
};

/// The run of digits at `at`, up to 16 of them; reads exactly 16 bytes and
/// cannot fail. Both words are loaded and tested at once, so where the run
/// ends is known after one load.
inline DigitRun digit_run(const unsigned char* at) {
  std::uint64_t first = digit_values_at(at);
  std::uint64_t second = digit_values_at(at + 8);
  std::uint64_t first_flags = non_digit_flags(first);
  std::uint64_t second_flags = non_digit_flags(second);
  if (first_flags != 0) {
    int count = std::countr_zero(first_flags) / 8;
    return {count, leading_digits_value(first, count)};
  }
  int count = second_flags != 0 ? 8 + std::countr_zero(second_flags) / 8 : 16;
  return {count, leading_digits_value(first, 8) * POWERS_OF_TEN[count - 8] +
                     leading_digits_value(second, count - 8)};
}

/// The digit values and non-digit flags of the 16 bytes at a point.
struct DigitWords {
  std::uint64_t first;         ///< digit values of bytes 0 to 7
  std::uint64_t second;        ///< digit values of bytes 8 to 15
  std::uint64_t first_flags;   ///< non_digit_flags(first)
  std::uint64_t second_flags;  ///< non_digit_flags(second)
};

/// The digit words of the 16 bytes at `at`; reads exactly 16 bytes, cannot
/// fail.
inline DigitWords digit_words_at(const unsigned char* at) {
  std::uint64_t first = digit_values_at(at);
  std::uint64_t second = digit_values_at(at + 8);
  return {first, second, non_digit_flags(first), non_digit_flags(second)};
}

/// Which flags the two words of a run of exactly `count` digits have: none
/// before the run's end, the flag of the byte that ends it (for 16, none at
/// all: the byte that ends it lies beyond).
struct RunShape {
  std::uint64_t first_mask, first_flags, second_mask, second_flags;
};

/// The shape of a run of `count` digits, 1 to 16; cannot fail.
constexpr RunShape run_shape(int count) {
  constexpr std::uint64_t ALL = ~std::uint64_t{0};
  if (count < 8) return {(std::uint64_t{0x100} << (8 * count)) - 1, std::uint64_t{0x80} << (8 * count), 0, 0};
  if (count == 8) return {ALL, 0, 0xFF, 0x80};
  if (count < 16)
    return {ALL, 0, (std::uint64_t{0x100} << (8 * (count - 8))) - 1, std::uint64_t{0x80} << (8 * (count - 8))};
  return {ALL, 0, ALL, 0};
}

/// The shapes of runs of 0 to 16 digits (0: a shape no run has); a constant.
inline constexpr struct RunShapes {
  RunShape of[17];
} RUN_SHAPES = [] {
  RunShapes shapes{};
  shapes.of[0] = {~std::uint64_t{0}, 1, 0, 0};
  for (int count = 1; count <= 16; ++count) shapes.of[count] = run_shape(count);
  return shapes;
}();

/// True when the 16 bytes of `words` start with a run of exactly `count`
/// digits (for 16: at least 16); cannot fail.
constexpr bool has_run_of(const DigitWords& words, int count) {
  const RunShape& shape = RUN_SHAPES.of[count];
  return ((words.first_flags & shape.first_mask) ^ shape.first_flags) == 0 &&
         ((words.second_flags & shape.second_mask) ^ shape.second_flags) == 0;
}

/// The length of the run of digits `words` start with, 16 when there may be
/// more; cannot fail.
constexpr int run_length(const DigitWords& words) {
  if (words.first_flags != 0) return std::countr_zero(words.first_flags) / 8;
  return words.second_flags != 0 ? 8 + std::countr_zero(words.second_flags) / 8 : 16;
}

/// The number the first `count` (0 to 16) digits of `words` make; cannot
/// fail.
constexpr std::uint64_t run_value(const DigitWords& words, int count) {
  if (count <= 8) return leading_digits_value(words.first, count);
  return leading_digits_value(words.first, 8) * POWERS_OF_TEN[count - 8] +
         leading_digits_value(words.second, count - 8);
}

/// Which bytes of the two words that end at a run's end belong to a run of
/// `count` digits: the last `count` of the 16.
struct TailMasks {
  std::uint64_t low;   ///< of the word of the run's last eight bytes
  std::uint64_t high;  ///< of the word of the eight bytes before those
};

/// The masks of runs of 0 to 16 digits; a constant.
inline constexpr struct TailMaskTable {
  TailMasks of[17];
} TAIL_MASKS = [] {
  TailMaskTable table{};
  constexpr std::uint64_t ALL = ~std::uint64_t{0};
  for (int count = 1; count <= 16; ++count) {
    table.of[count].low = count >= 8 ? ALL : ALL << (8 * (8 - count));
    table.of[count].high = count <= 8 ? 0 : count == 16 ? ALL : ALL << (8 * (16 - count));
  }
  return table;
}();

/// The 16 bytes that end where a run of digits is guessed to end, tested.
struct DigitTail {
  std::uint64_t low;    ///< digit values of the run's last eight bytes, others 0
  std::uint64_t high;   ///< digit values of the eight bytes before, others 0
  unsigned char after;  ///< the byte after the run
  bool digits;          ///< the run's bytes are all digits
};

/// Tests whether the `count` (0 to 16) bytes before `end` are digits; reads
/// the 16 bytes before `end` (only the 8 when `count` is at most 8) and the
/// byte at it, cannot fail. Masking leaves the bytes before the run 0, a
/// leading zero, so that no test of where the run starts is needed.
inline DigitTail digit_tail(const unsigned char* end, int count) {
  const TailMasks& masks = TAIL_MASKS.of[count];
  std::uint64_t low = digit_values_at(end - 8) & masks.low;
  unsigned char after = *end;
  if (count <= 8) return {low, 0, after, non_digit_flags(low) == 0};
  std::uint64_t high = digit_values_at(end - 16) & masks.high;
  return {low, high, after, (non_digit_flags(low) | non_digit_flags(high)) == 0};
}

/// A run of at most nine digits, tested and decoded at once.
struct ShortRun {
  std::uint64_t value;  ///< the number the run makes, when `digits`
  bool digits;          ///< the run's bytes are all digits
};

/// Tests and decodes the `count` (1 to 9) bytes before `end`, the run of
/// digits most values below 10^9 are; reads the 9 bytes before `end`,
/// cannot fail. A ninth digit stands alone above the word of the last
/// eight and is taken as it is, without the eight-digit arithmetic.
inline ShortRun short_run_before(const unsigned char* end, int count) {
  const TailMasks& masks = TAIL_MASKS.of[count];
  std::uint64_t low = digit_values_at(end - 8) & masks.low;
  // masks.high is all ones in its top byte exactly when count is 9.
  std::uint64_t ninth = (masks.high >> 56) & static_cast<std::uint64_t>(end[-9] ^ 0x30);
  return {ninth * 100000000 + eight_digits_value(low), (non_digit_flags(low) | (ninth > 9)) == 0};
}

/// A decimal with a point: all its digits as one integer, tested.
struct PlainDecimal {
  std::uint64_t mantissa;    ///< the integer the digits make, point left out, when `plain`
  const unsigned char* end;  ///< the byte after the fraction's last digit
  bool plain;                ///< the bytes are the digits, the point and a blank after
};

/// Tests and decodes 1 to 7 digits at `digits`, a point after them and
/// `fraction_count` (1 to 16) digits after it, 8 to 15 digits in all,
/// ended by a blank: the form reals are most often printed in. Reads the 8
/// bytes at `digits`, the 8 before the end of the fraction and the byte at
/// that end; cannot fail. Where the point stands is found in the first
/// word, so a count of digits before it that changes from value to value
/// costs no branch; with the point taken out, that word holds the first
/// seven digits and one more word the rest, two conversions in all; every
/// byte is tested at once, with one test to branch on.
inline PlainDecimal plain_decimal_at(const unsigned char* digits, int fraction_count) {
  std::uint64_t head = digit_values_at(digits);
  // The first non-digit of the word; a word of digits alone gives its last
  // byte, which then is no point.
  int integer_count = std::countr_zero(non_digit_flags(head) | (std::uint64_t{1} << 63)) / 8;
  bool point = ((head >> (8 * integer_count)) & 0xFF) == ('.' ^ 0x30);
  // The head's digits closed up over the point: the first seven, a zero
  // digit value coming in at the top.
  std::uint64_t below_point = (std::uint64_t{1} << (8 * integer_count)) - 1;
  std::uint64_t leading = (head & below_point) | ((head >> 8) & ~below_point);
  // The digits after the head's eight bytes, 1 to 8 of them.
  int rest = integer_count + fraction_count - 7;
  bool shape = point && integer_count >= 1 && rest >= 1 && rest <= 8;
  int rest_count = shape ? rest : 8;
  const unsigned char* end = digits + integer_count + 1 + fraction_count;
  std::uint64_t tail = digit_values_at(end - 8) & TAIL_MASKS.of[rest_count].low;
  bool plain = shape && (non_digit_flags(leading) | non_digit_flags(tail)) == 0 && is_blank(*end);
  // Seven digits and a zero below them: the zero moved to the top as a
  // leading one.
  std::uint64_t mantissa =
      eight_digits_value(leading << 8) * POWERS_OF_TEN[rest_count] + eight_digits_value(tail);
  return {mantissa, end, plain};
}

/// The number a tested tail of `count` digits makes; cannot fail.
constexpr std::uint64_t tail_value(const DigitTail& tail, int count) {
  std::uint64_t low = eight_digits_value(tail.low);
  return count <= 8 ? low : eight_digits_value(tail.high) * 100000000 + low;
}

/// Powers of ten that a double holds exactly, 10^0 to 10^22; a constant.
inline constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// The largest integer below which every integer is a double exactly: 2^53;
/// a constant.
inline constexpr std::uint64_t EXACT_INTEGER_LIMIT = std::uint64_t{1} << 53;

}  // namespace checker::detail
