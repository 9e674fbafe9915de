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

#include "platform.h"
#include "scan/decimal_pair_scan.h"

namespace checker::detail {

namespace {

// Sixteen zero bytes, then sixteen of 0xFF: the 16 bytes from KEEP_LAST + n
// keep the last n bytes of a 16-byte load.
alignas(32) constexpr unsigned char KEEP_LAST[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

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

__attribute__((target("avx2,bmi,popcnt"))) bool decimal_pair_avx2(const unsigned char* first,
                                                                  const unsigned char* second,
                                                                  PlainDecimalText& first_text,
                                                                  PlainDecimalText& second_text) {
  const __m256i starts = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(second)), 1);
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
  const __m256i ends = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + a.length - 16))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + b.length - 16)), 1);
  const int a_row = a.point ? a.fraction : 16;
  const int b_row = b.point ? b.fraction : 16;
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(POINT_OUT[a_row].data()))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(POINT_OUT[b_row].data())), 1);
  const __m256i keep = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(KEEP_LAST + a.digits))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(KEEP_LAST + b.digits)), 1);
  const __m256i digit_values =
      _mm256_and_si256(_mm256_sub_epi8(_mm256_shuffle_epi8(ends, shuffle), _mm256_set1_epi8('0')), keep);
  const __m256i pairs = _mm256_maddubs_epi16(digit_values, _mm256_set1_epi16(0x010A));  // 10, 1
  __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));                // 100, 1
  // Each half: the first eight digits' number, then the last eight's.
  const __m256i eights =
      _mm256_madd_epi16(_mm256_packus_epi32(fours, fours), _mm256_set1_epi32(0x00012710));  // 10000, 1
  const __m256i mantissas = _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)),
                                             _mm256_srli_epi64(eights, 32));
  first_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 0));
  second_text.mantissa = static_cast<std::uint64_t>(_mm256_extract_epi64(mantissas, 2));
  first_text.fraction = a.fraction;
  second_text.fraction = b.fraction;
  first_text.negative = first[0] == '-';
  second_text.negative = second[0] == '-';
  first_text.length = static_cast<std::size_t>(a.length);
  second_text.length = static_cast<std::size_t>(b.length);
  return true;
}

}  // namespace

DecimalPairKernel decimal_pair_kernel(ScanPath path) {
  static const bool has_avx2 = platform::cpu_runs_avx2();
  return path == ScanPath::avx2 && has_avx2 ? decimal_pair_avx2 : nullptr;
}

}  // namespace checker::detail
