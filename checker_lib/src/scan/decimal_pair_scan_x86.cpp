// The pair scan for x86-64 on AVX2, compiled for that instruction set
// function by function and run only where the CPU reports it.
//
// The 32 bytes from each decimal's start are compared at once for digits
// and points; from those bits come the decimal's end and its point. Then
// the 32 bytes that end at its last byte are loaded, and beside them the 32
// that end one byte earlier: a blend takes the bytes after the point from
// the first and those before it from the second, which closes the gap the
// point leaves. The bytes before the first digit are masked off, the first
// 16 of the 32 must then be zeros, and the last 16 of both decimals,
// sharing one register, are multiplied and added pairwise into the two
// mantissas at once.

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "scan/digit_vectors_x86.h"
#include "scan/kernels_x86.h"

namespace checker::detail {

namespace {

// Thirty-two zero bytes, then thirty-two of 0xFF: the 32 bytes from
// ZEROS_THEN_ONES + n keep the last n bytes of a 32-byte load.
alignas(64) constexpr unsigned char ZEROS_THEN_ONES[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The largest mantissa and count of digits after the point a plain
// decimal may have.
constexpr std::uint64_t LARGEST_MANTISSA = std::uint64_t{1} << 53;
constexpr int LARGEST_FRACTION = 22;

[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i load_32(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// What the first 32 bytes of one decimal tell of it, from its digits and
// points as bits, the lowest the first byte.
struct Shape {
  bool plain = false;
  int length = 0;
  int fraction = 0;
  int digits = 0;
  // How many of the last bytes stand after the point, where the point
  // must be taken out: the fraction's length, all 32 with no point.
  int after_point = 32;
};

[[gnu::always_inline]] inline __attribute__((target("avx2,bmi,popcnt"))) Shape shape_of(
    std::uint32_t digits, std::uint32_t points, unsigned char first_byte) {
  Shape shape;
  const int sign = first_byte == '-' || first_byte == '+';
  // The first byte from the sign on that is no digit and no point; 32 when
  // all are, and the decimal may go on past the bytes looked at.
  const std::uint64_t others = (~static_cast<std::uint64_t>(digits | points) & 0xFFFFFFFFu) | (1ull << 32);
  const int end = sign + std::countr_zero(others >> sign);
  if (end >= 32) return shape;
  const std::uint32_t body_points = points & ((1u << end) - 1);
  if ((body_points & (body_points - 1)) != 0) return shape;
  const int count = end - sign - (body_points != 0);
  shape.fraction = body_points != 0 ? end - 1 - std::countr_zero(body_points) : 0;
  if (count == 0 || shape.fraction > LARGEST_FRACTION) return shape;
  shape.plain = true;
  shape.length = end;
  shape.after_point = body_points != 0 ? shape.fraction : 32;
  shape.digits = count;
  return shape;
}

// The digit values of a decimal of `shape` at `start`, right aligned in 32
// bytes with the point taken out and zeros before the first digit.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i digit_values_of(const unsigned char* start,
                                                                                    const Shape& shape) {
  const unsigned char* last = start + shape.length - 1;
  const __m256i ends = load_32(last - 31);
  const __m256i ends_before = load_32(last - 32);
  const __m256i joined = _mm256_blendv_epi8(ends_before, ends, load_32(ZEROS_THEN_ONES + shape.after_point));
  const __m256i keep = load_32(ZEROS_THEN_ONES + shape.digits);
  return _mm256_and_si256(_mm256_sub_epi8(joined, _mm256_set1_epi8('0')), keep);
}

__attribute__((target("avx2,bmi,popcnt"))) bool pair_on_avx2(const unsigned char* first,
                                                                  const unsigned char* second,
                                                                  PlainDecimalText& first_text,
                                                                  PlainDecimalText& second_text) {
  const __m256i first_bytes = load_32(first);
  const __m256i second_bytes = load_32(second);
  const __m256i nine = _mm256_set1_epi8(9);
  const __m256i zero_digit = _mm256_set1_epi8('0');
  const __m256i point = _mm256_set1_epi8('.');
  const __m256i first_values = _mm256_sub_epi8(first_bytes, zero_digit);
  const __m256i second_values = _mm256_sub_epi8(second_bytes, zero_digit);
  const auto first_digits = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(first_values, nine), first_values)));
  const auto second_digits = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(second_values, nine), second_values)));
  const auto first_points = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(first_bytes, point)));
  const auto second_points =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(second_bytes, point)));
  const Shape a = shape_of(first_digits, first_points, first[0]);
  const Shape b = shape_of(second_digits, second_points, second[0]);
  if (!a.plain || !b.plain) return false;
  const __m256i a_values = digit_values_of(first, a);
  const __m256i b_values = digit_values_of(second, b);
  // Digits before the last 16 must all be zeros.
  const __m128i leading = _mm_or_si128(_mm256_castsi256_si128(a_values), _mm256_castsi256_si128(b_values));
  if (!_mm_testz_si128(leading, leading)) return false;
  const __m256i groups = four_digit_groups(_mm256_permute2x128_si256(a_values, b_values, 0x31));
  const __m256i mantissas = numbers_of_groups(groups, groups);
  first_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 0));
  second_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 1));
  if (first_text.mantissa > LARGEST_MANTISSA || second_text.mantissa > LARGEST_MANTISSA) return false;
  first_text.fraction = a.fraction;
  second_text.fraction = b.fraction;
  first_text.negative = first[0] == '-';
  second_text.negative = second[0] == '-';
  first_text.length = static_cast<std::size_t>(a.length);
  second_text.length = static_cast<std::size_t>(b.length);
  return true;
}

}  // namespace

bool x86::decimal_pair_avx2(const unsigned char* first, const unsigned char* second, PlainDecimalText& first_text,
                            PlainDecimalText& second_text) {
  return pair_on_avx2(first, second, first_text, second_text);
}

}  // namespace checker::detail
