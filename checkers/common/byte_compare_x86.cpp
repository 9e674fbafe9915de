// The prefix compares on SSE2, which every x86-64 CPU has: the vector paths
// of both widths take them, but for the line-end prefix, which has an AVX2
// loop of its own for the AVX2 path.

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "byte_compare.h"

namespace checker::stock {

namespace {

// The functions with the hot loops start on a 64-byte boundary, so that
// the loops' places in the CPU's fetch blocks do not move with the size of
// the code linked before them (8 % of a case-only comparison's time was
// seen to move so).
[[gnu::aligned(64)]] std::size_t folded_prefix_sse2(const unsigned char* a, const unsigned char* b, std::size_t count) {
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i letter_a = _mm_set1_epi8('a');
  const __m128i letters = _mm_set1_epi8(25);
  std::size_t i = 0;
  for (; count - i >= 16; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i differing = _mm_xor_si128(x, y);
    const __m128i equal = _mm_cmpeq_epi8(differing, _mm_setzero_si128());
    // A lower-case letter: 0 to 25 above 'a', unsigned.
    const __m128i from_a = _mm_sub_epi8(_mm_or_si128(x, case_bit), letter_a);
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(from_a, letters), from_a);
    const __m128i other_case = _mm_and_si128(_mm_cmpeq_epi8(differing, case_bit), letter);
    const auto agreeing = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(equal, other_case)));
    if (agreeing != 0xFFFFu) return i + static_cast<std::size_t>(std::countr_zero(~agreeing));
  }
  return i + folded_prefix_by_words(a + i, b + i, count - i);
}

std::size_t short_prefix_sse2(const unsigned char* a, const unsigned char* b, std::size_t count) {
  count = count < SHORT_PREFIX ? count : SHORT_PREFIX;
  std::size_t i = 0;
  for (; count - i >= 16; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
    if (equal != 0xFFFFu) return i + static_cast<std::size_t>(std::countr_zero(~equal));
  }
  return i + short_prefix_by_words(a + i, b + i, count - i);
}

// The bit of each of the 64 pairs at `a` and `b` that are equal.
std::uint64_t equal_pairs_64(const unsigned char* a, const unsigned char* b) {
  std::uint64_t equal = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * part));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * part));
    equal |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)))} << (16 * part);
  }
  return equal;
}

// 64 bytes a step: lines of a few dozen bytes mostly end within one, so
// that the step's test mostly finds a difference, the same outcome line
// after line, whatever each line's length.
[[gnu::aligned(64)]] PrefixEnd line_end_prefix_sse2(std::span<const unsigned char> a,
                                                   std::span<const unsigned char> b, PrefixEnd from) {
  constexpr std::size_t STEP = 64;
  const unsigned char* x = a.data();
  const unsigned char* y = b.data();
  std::size_t i = from.a;
  std::size_t j = from.b;
  // The byte after a step's last lies within both runs too.
  while (a.size() - i > STEP && b.size() - j > STEP) {
    const std::uint64_t equal = equal_pairs_64(x + i, y + j);
    if (equal == ~std::uint64_t{0}) {
      i += STEP;
      j += STEP;
      continue;
    }
    const auto same = static_cast<std::size_t>(std::countr_zero(~equal));
    i += same;
    j += same;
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
  return line_end_prefix_by_words(a, b, {i, j});
}

// The same 32 bytes a compare, on AVX2: compiled for it alone, and taken
// only on the AVX2 path, which runs only where the CPU reports it.
[[gnu::target("avx2")]] std::uint64_t equal_pairs_64_avx2(const unsigned char* a, const unsigned char* b) {
  const __m256i low = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
  const __m256i high = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32)),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32)));
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

[[gnu::target("avx2"), gnu::aligned(64)]] PrefixEnd line_end_prefix_avx2(std::span<const unsigned char> a,
                                                       std::span<const unsigned char> b, PrefixEnd from) {
  constexpr std::size_t STEP = 64;
  const unsigned char* x = a.data();
  const unsigned char* y = b.data();
  std::size_t i = from.a;
  std::size_t j = from.b;
  while (a.size() - i > STEP && b.size() - j > STEP) {
    const std::uint64_t equal = equal_pairs_64_avx2(x + i, y + j);
    if (equal == ~std::uint64_t{0}) {
      i += STEP;
      j += STEP;
      continue;
    }
    const auto same = static_cast<std::size_t>(std::countr_zero(~equal));
    i += same;
    j += same;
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
  return line_end_prefix_by_words(a, b, {i, j});
}

}  // namespace

FoldedPrefix folded_prefix_on(ScanPath path) {
  return path == ScanPath::scalar ? folded_prefix_by_words : folded_prefix_sse2;
}

ShortPrefix short_prefix_on(ScanPath path) {
  return path == ScanPath::scalar ? short_prefix_by_words : short_prefix_sse2;
}

LineEndPrefix line_end_prefix_on(ScanPath path) {
  switch (path) {
    case ScanPath::scalar: return line_end_prefix_by_words;
    case ScanPath::sse2: return line_end_prefix_sse2;
    case ScanPath::avx2: return line_end_prefix_avx2;
  }
  return line_end_prefix_by_words;
}

}  // namespace checker::stock
