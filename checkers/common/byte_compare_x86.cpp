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

// The bit of each of the 16 pairs at `x` and `y` that agree: equal bytes,
// and with FOLD one ASCII letter in its two cases too.
template <bool FOLD>
std::uint64_t agreeing_pairs_16(__m128i x, __m128i y) {
  if constexpr (!FOLD) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
  } else {
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i differing = _mm_xor_si128(x, y);
    const __m128i from_a = _mm_sub_epi8(_mm_or_si128(x, case_bit), _mm_set1_epi8('a'));
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(from_a, _mm_set1_epi8(25)), from_a);
    const __m128i other_case = _mm_and_si128(_mm_cmpeq_epi8(differing, case_bit), letter);
    const __m128i equal = _mm_cmpeq_epi8(differing, _mm_setzero_si128());
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(equal, other_case)));
  }
}

template <bool FOLD>
std::uint64_t agreeing_pairs_64(const unsigned char* a, const unsigned char* b) {
  std::uint64_t agreeing = 0;
  for (int part = 0; part < 4; ++part)
    agreeing |= agreeing_pairs_16<FOLD>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * part)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * part)))
                << (16 * part);
  return agreeing;
}

// Where a pair at `i` and `j` differs, in the line-end prefix: past a CR
// before an LF that the other run has there (true), or the end (false).
bool passed_line_end(const unsigned char* x, const unsigned char* y, std::size_t& i, std::size_t& j) {
  if (x[i] == '\n' && y[j] == '\r' && y[j + 1] == '\n') {
    i += 1;
    j += 2;
    return true;
  }
  if (y[j] == '\n' && x[i] == '\r' && x[i + 1] == '\n') {
    i += 2;
    j += 1;
    return true;
  }
  return false;
}

template <bool FOLD>
PrefixEnd line_end_tail(std::span<const unsigned char> a, std::span<const unsigned char> b, PrefixEnd from) {
  return FOLD ? folded_line_end_prefix_by_words(a, b, from) : line_end_prefix_by_words(a, b, from);
}

// 64 bytes a step: lines of a few dozen bytes mostly end within one, so
// that the step's test mostly finds a difference, the same outcome line
// after line, whatever each line's length.
template <bool FOLD>
[[gnu::aligned(64)]] PrefixEnd line_end_prefix_sse2(std::span<const unsigned char> a,
                                                   std::span<const unsigned char> b, PrefixEnd from) {
  constexpr std::size_t STEP = 64;
  const unsigned char* x = a.data();
  const unsigned char* y = b.data();
  std::size_t i = from.a;
  std::size_t j = from.b;
  // The byte after a step's last lies within both runs too.
  while (a.size() - i > STEP && b.size() - j > STEP) {
    const std::uint64_t agreeing = agreeing_pairs_64<FOLD>(x + i, y + j);
    if (agreeing == ~std::uint64_t{0}) {
      i += STEP;
      j += STEP;
      continue;
    }
    const auto same = static_cast<std::size_t>(std::countr_zero(~agreeing));
    i += same;
    j += same;
    if (!passed_line_end(x, y, i, j)) return {i, j};
  }
  return line_end_tail<FOLD>(a, b, {i, j});
}

// The same 32 bytes a compare, on AVX2: compiled for it alone, and taken
// only on the AVX2 path, which runs only where the CPU reports it.
template <bool FOLD>
[[gnu::target("avx2")]] std::uint64_t agreeing_pairs_32_avx2(const unsigned char* a, const unsigned char* b) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
  if constexpr (!FOLD) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
  } else {
    const __m256i case_bit = _mm256_set1_epi8(0x20);
    const __m256i differing = _mm256_xor_si256(x, y);
    const __m256i from_a = _mm256_sub_epi8(_mm256_or_si256(x, case_bit), _mm256_set1_epi8('a'));
    const __m256i letter = _mm256_cmpeq_epi8(_mm256_min_epu8(from_a, _mm256_set1_epi8(25)), from_a);
    const __m256i other_case = _mm256_and_si256(_mm256_cmpeq_epi8(differing, case_bit), letter);
    const __m256i equal = _mm256_cmpeq_epi8(differing, _mm256_setzero_si256());
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(equal, other_case)));
  }
}

template <bool FOLD>
[[gnu::target("avx2"), gnu::aligned(64)]] PrefixEnd line_end_prefix_avx2(std::span<const unsigned char> a,
                                                                         std::span<const unsigned char> b,
                                                                         PrefixEnd from) {
  constexpr std::size_t STEP = 64;
  const unsigned char* x = a.data();
  const unsigned char* y = b.data();
  std::size_t i = from.a;
  std::size_t j = from.b;
  while (a.size() - i > STEP && b.size() - j > STEP) {
    const std::uint64_t agreeing =
        agreeing_pairs_32_avx2<FOLD>(x + i, y + j) | agreeing_pairs_32_avx2<FOLD>(x + i + 32, y + j + 32) << 32;
    if (agreeing == ~std::uint64_t{0}) {
      i += STEP;
      j += STEP;
      continue;
    }
    const auto same = static_cast<std::size_t>(std::countr_zero(~agreeing));
    i += same;
    j += same;
    if (!passed_line_end(x, y, i, j)) return {i, j};
  }
  return line_end_tail<FOLD>(a, b, {i, j});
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
    case ScanPath::sse2: return line_end_prefix_sse2<false>;
    case ScanPath::avx2: return line_end_prefix_avx2<false>;
  }
  return line_end_prefix_by_words;
}

LineEndPrefix folded_line_end_prefix_on(ScanPath path) {
  switch (path) {
    case ScanPath::scalar: return folded_line_end_prefix_by_words;
    case ScanPath::sse2: return line_end_prefix_sse2<true>;
    case ScanPath::avx2: return line_end_prefix_avx2<true>;
  }
  return folded_line_end_prefix_by_words;
}

}  // namespace checker::stock
