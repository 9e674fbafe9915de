// The pair scan for x86-64 on AVX2, compiled for that instruction set
// function by function and run only where the CPU reports it.
//
// The 16 bytes from each decimal's start share one register, a 128-bit
// half each: one comparison finds the digits and the points of both, and
// from those bits each decimal's end and point. Then the 16 bytes that end
// at each decimal's last byte are loaded, the point is shuffled out, the
// bytes before the first digit masked off, and the digits multiplied and
// added pairwise into the two mantissas, both halves at once.

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>

#include "scan/digit_vectors_x86.h"
#include "scan/kernels_x86.h"

namespace checker::detail {

namespace {

// Shuffles that take a point out of 16 bytes that end at a decimal's last
// byte: row k for a point with k digits after it (at byte 15 - k), the bytes
// before it moved one place on; row 16, with no point, moves nothing.
constexpr auto POINT_OUT = [] {
  std::array<std::array<unsigned char, 16>, 17> rows{};
  for (int k = 0; k <= 16; ++k)
    for (int i = 0; i < 16; ++i) {
      int point = 15 - k;
      rows[k][i] = static_cast<unsigned char>(k == 16 || i > point ? i : i == 0 ? 0x80 : i - 1);
    }
  return rows;
}();

// What the first 16 bytes of one decimal tell of it, from its digits and
// points as bits, the lowest the first byte.
struct Shape {
  bool plain = false;
  bool point = false;
  int length = 0;
  int fraction = 0;
  int digits = 0;
};

[[gnu::always_inline]] inline __attribute__((target("avx2,bmi,popcnt"))) Shape shape_of(
    std::uint32_t digits, std::uint32_t points, unsigned char first_byte) {
  Shape shape;
  const int sign = first_byte == '-' || first_byte == '+';
  // The first byte from the sign on that is no digit and no point; 16 when
  // all are, and the decimal may go on past the bytes looked at.
  const std::uint32_t others = (~(digits | points) & 0xFFFFu) | 0x10000u;
  const int end = sign + std::countr_zero(others >> sign);
  if (end >= 16) return shape;
  const std::uint32_t body_points = points & ((1u << end) - 1);
  if (std::popcount(body_points) > 1) return shape;
  const int count = end - sign - (body_points != 0);
  if (count == 0 || count > 15) return shape;
  shape.plain = true;
  shape.point = body_points != 0;
  shape.length = end;
  shape.fraction = body_points != 0 ? end - 1 - std::countr_zero(body_points) : 0;
  shape.digits = count;
  return shape;
}

__attribute__((target("avx2,bmi,popcnt"))) bool pair_on_avx2(const unsigned char* first,
                                                                  const unsigned char* second,
                                                                  PlainDecimalText& first_text,
                                                                  PlainDecimalText& second_text) {
  const __m256i starts = two_loads(first, second);
  const __m256i values = _mm256_sub_epi8(starts, _mm256_set1_epi8('0'));
  const auto digits = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(values, _mm256_set1_epi8(9)), values)));
  const auto points = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(starts, _mm256_set1_epi8('.'))));
  const Shape a = shape_of(digits & 0xFFFFu, points & 0xFFFFu, first[0]);
  const Shape b = shape_of(digits >> 16, points >> 16, second[0]);
  if (!a.plain || !b.plain) return false;
  // The 16 bytes that end at each decimal's last byte (a digit, or the
  // point of "5.").
  const __m256i ends = two_loads(first + a.length - 16, second + b.length - 16);
  const int a_row = a.point ? a.fraction : 16;
  const int b_row = b.point ? b.fraction : 16;
  const __m256i shuffle = two_loads(POINT_OUT[a_row].data(), POINT_OUT[b_row].data());
  const __m256i keep = two_loads(KEEP_LAST + a.digits, KEEP_LAST + b.digits);
  const __m256i digit_values =
      _mm256_and_si256(_mm256_sub_epi8(_mm256_shuffle_epi8(ends, shuffle), _mm256_set1_epi8('0')), keep);
  const __m256i groups = four_digit_groups(digit_values);
  const __m256i mantissas = numbers_of_groups(groups, groups);
  first_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 0));
  second_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 1));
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
