#pragma once

// What the AVX2 decimal scans share: the digits of a 16-byte half, right
// aligned, turned into numbers by multiply-adds. Included only by the x86
// kernels, whose functions are compiled for AVX2 one by one; nothing here
// can fail.

#include <immintrin.h>

namespace checker::detail {

/// Sixteen zero bytes, then sixteen of 0xFF: the 16 bytes from KEEP_LAST + n
/// keep the last n bytes of a 16-byte load.
alignas(32) inline constexpr unsigned char KEEP_LAST[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

/// The 16 bytes from `first` and from `second`, in a register's low and high
/// half.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i two_loads(const unsigned char* first,
                                                                              const unsigned char* second) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(second)), 1);
}

/// Digit values (0 to 9 a byte, the first the most significant, zeros
/// before a number's first digit) summed into four-digit groups: each
/// 128-bit half's number as four 32-bit groups.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i four_digit_groups(__m256i digit_values) {
  const __m256i pairs = _mm256_maddubs_epi16(digit_values, _mm256_set1_epi16(0x010A));  // 10, 1
  return _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));                       // 100, 1
}

/// The numbers of two registers of four_digit_groups, as 64-bit integers:
/// those of `low`'s halves, then those of `high`'s.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i numbers_of_groups(__m256i low, __m256i high) {
  // Each 128-bit half: the first eight digits' number of one of each, then
  // the last eight's.
  const __m256i eights =
      _mm256_madd_epi16(_mm256_packus_epi32(low, high), _mm256_set1_epi32(0x00012710));  // 10000, 1
  const __m256i numbers = _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)),
                                           _mm256_srli_epi64(eights, 32));
  return _mm256_permute4x64_epi64(numbers, 0xD8);
}

}  // namespace checker::detail
