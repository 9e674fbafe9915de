// The decimal scan for x86-64 on AVX2, compiled for that instruction set
// function by function and run only where the CPU reports it.
//
// It works in two passes over a batch of values. The first turns 64 bytes
// at a time into bit masks (digits, blanks, '-'), checks that nothing else
// stands between the values, and writes down where each run of digits ends
// (the blank after it), carrying the last byte's kind into the next block;
// it stops at the first byte that no value may have before it. The second
// converts the values four at a time: the 16 bytes that end at each run's
// last digit, the bytes before its first masked off, are multiplied and
// added pairwise into two eight-digit halves, and those into the value.
// Where the first pass saw one blank between each two values, a run's
// count of digits is the distance from the end before it; elsewhere the
// run is found within its 16 bytes. Neither pass branches on how long a
// value is or how many a block holds, which would cost a misprediction a
// block or two.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "scan/digit_vectors_x86.h"
#include "scan/kernels_x86.h"

namespace checker::detail {

namespace {

// Values a first pass writes down before the second converts them.
constexpr std::size_t BATCH = 512;

// Of a block's bytes, one bit each, the lowest the first: digits, blanks.
struct BlockMasks {
  std::uint64_t digits;
  std::uint64_t blanks;
};

[[gnu::always_inline]] inline __attribute__((target("avx2"))) BlockMasks masks_of(const unsigned char* block) {
  const __m256i zero_digit = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  // Looked up by a byte's low four bits: the blank with those bits (space,
  // tab, LF, CR), or 0xFF, which no byte below 0x80 equals; a byte from 0x80
  // up looks up 0, which it does not equal either.
  const __m256i blank_of_low_bits =
      _mm256_setr_epi8(' ', -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1,
                       ' ', -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1);
  std::uint64_t digits[2];
  std::uint64_t blanks[2];
  for (int half = 0; half < 2; ++half) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
    __m256i values = _mm256_sub_epi8(bytes, zero_digit);
    digits[half] = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(values, nine), values)));
    blanks[half] = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(blank_of_low_bits, bytes), bytes)));
  }
  return {digits[0] | digits[1] << 32, blanks[0] | blanks[1] << 32};
}

// The '-' bytes of a block, one bit each.
__attribute__((target("avx2"))) std::uint64_t minus_of(const unsigned char* block) {
  const __m256i minus = _mm256_set1_epi8('-');
  std::uint64_t low = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block)), minus)));
  std::uint64_t high = static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32)), minus)));
  return low | high << 32;
}

// Writes `offset` plus the index of each set bit of `bits`, lowest first,
// from `to` on, and returns how many; writes in sevens, so `to` needs room
// for six past the bits' count. Seven at a time, without a branch on the
// count: a block of values one to a line holds six or seven.
[[gnu::always_inline]] inline __attribute__((target("avx2,bmi,popcnt"))) std::size_t write_bits(
    std::uint32_t* to, std::uint64_t bits, std::uint32_t offset) {
  const auto count = static_cast<std::size_t>(std::popcount(bits));
  for (std::size_t written = 0;;) {
#pragma GCC unroll 7
    for (int i = 0; i < 7; ++i) {
      to[written + i] = offset + static_cast<std::uint32_t>(std::countr_zero(bits));
      bits &= bits - 1;
    }
    written += 7;
    if (written >= count) break;
  }
  return count;
}

// The digits of two runs, each made of the digits that end at its `last`
// byte, summed into four-digit groups: in each 128-bit half, one run's
// four groups as 32-bit numbers, the first run's in the low half. A run is
// found within the 16 bytes that end at its last digit: a byte is the
// run's when it and every byte after it is a digit. `long_runs` becomes
// nonzero when a run fills its 16 bytes, and so may be longer.
struct PairGroups {
  __m256i groups;
  __m256i bytes;
  __m256i run;
};

[[gnu::always_inline]] inline __attribute__((target("avx2"))) PairGroups pair_groups(const unsigned char* first_last,
                                                                                   const unsigned char* second_last,
                                                                                   int& long_runs) {
  const __m256i bytes = two_loads(first_last - 15, second_last - 15);
  const __m256i ones = _mm256_set1_epi8(-1);
  __m256i digits = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
  const __m256i is_digit = _mm256_cmpeq_epi8(_mm256_min_epu8(digits, _mm256_set1_epi8(9)), digits);
  // Each byte ANDed with those after it, in four steps of 1, 2, 4 and 8.
  __m256i run = _mm256_and_si256(is_digit, _mm256_alignr_epi8(ones, is_digit, 1));
  run = _mm256_and_si256(run, _mm256_alignr_epi8(ones, run, 2));
  run = _mm256_and_si256(run, _mm256_alignr_epi8(ones, run, 4));
  run = _mm256_and_si256(run, _mm256_alignr_epi8(ones, run, 8));
  long_runs |= _mm256_movemask_epi8(run) & 0x00010001;
  return {four_digit_groups(_mm256_and_si256(digits, run)), bytes, run};
}

// pair_groups' groups where each run's count of digits (1 to 15) is known.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i counted_groups(const unsigned char* first_last,
                                                                                   std::uint32_t first_count,
                                                                                   const unsigned char* second_last,
                                                                                   std::uint32_t second_count) {
  const __m256i bytes = two_loads(first_last - 15, second_last - 15);
  const __m256i keep = two_loads(KEEP_LAST + first_count, KEEP_LAST + second_count);
  return four_digit_groups(_mm256_and_si256(_mm256_sub_epi8(bytes, _mm256_set1_epi8('0')), keep));
}

// The values of two runs (see pair_groups), the first in the low half; with
// SIGNS, a run just after a '-' is negated.
template <bool SIGNS>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m128i two_values(const unsigned char* first_last,
                                                                               const unsigned char* second_last,
                                                                               int& long_runs) {
  const PairGroups pair = pair_groups(first_last, second_last, long_runs);
  __m128i both = _mm256_castsi256_si128(numbers_of_groups(pair.groups, pair.groups));
  if constexpr (SIGNS) {
    // The byte just before a run is not the run's, and the byte after it is.
    const __m256i before = _mm256_andnot_si256(pair.run, _mm256_alignr_epi8(_mm256_set1_epi8(-1), pair.run, 1));
    const auto minus = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_and_si256(before, _mm256_cmpeq_epi8(pair.bytes, _mm256_set1_epi8('-')))));
    const __m128i negative = _mm_set_epi64x(-static_cast<std::int64_t>((minus >> 16) != 0),
                                            -static_cast<std::int64_t>((minus & 0xFFFF) != 0));
    both = _mm_sub_epi64(_mm_xor_si128(both, negative), negative);
  }
  return both;
}

// Where each value's digits end: the blank after its last digit, from the
// scan's start.
struct Ends {
  std::uint32_t of[BATCH + 64];
};

// The first pass's progress, carried from batch to batch.
struct FirstPass {
  const unsigned char* block;
  std::uint64_t digit_before = 0;  // whether the byte before `block` is a digit
  std::uint64_t blank_before = 1;  // whether it is a blank
  std::size_t ends = 0;            // ends written in this batch
  bool signs = false;              // whether a value of this batch has a '-'
  // Whether two blanks stand together in this batch; the byte before the
  // scan's start counts as no blank here, since the scan knows it.
  bool spaced = false;
  std::uint64_t spacing_blank_before = 0;
  bool stopped = false;            // a byte no value may have before it was met
};

// Writes down the ends of runs of blocks from pass.block on until `wanted`
// are written, the blocks run past `last_block`, or a byte stops the pass.
// Between two ends there stand only blanks, digits and, just before a run
// of digits and after a blank, one '-'.
__attribute__((target("avx2,bmi,popcnt"))) void first_pass(FirstPass& pass, Ends& ends, const unsigned char* at,
                                                           const unsigned char* last_block, std::size_t wanted) {
  while (pass.ends < wanted && pass.block <= last_block) {
    const unsigned char* block = pass.block;
    const BlockMasks masks = masks_of(block);
    const std::uint64_t digit_before = masks.digits << 1 | pass.digit_before;
    std::uint64_t run_ends = masks.blanks & digit_before;
    const std::uint64_t others = ~(masks.digits | masks.blanks);
    if (others != 0) [[unlikely]] {
      // Any other byte stops the pass where it stands, and so does a '-'
      // the block's end cuts off from what follows it.
      const std::uint64_t starts = masks.digits & ~digit_before;
      const std::uint64_t minus = minus_of(block);
      const std::uint64_t placed = minus & (starts >> 1) & (masks.blanks << 1 | pass.blank_before);
      const std::uint64_t bad = others & ~placed;
      if (bad != 0) {
        run_ends &= (bad & (0 - bad)) - 1;
        pass.stopped = true;
      }
      pass.signs |= placed != 0;
    }
    pass.spaced |= (masks.blanks & (masks.blanks << 1 | pass.spacing_blank_before)) != 0;
    pass.ends += write_bits(ends.of + pass.ends, run_ends, static_cast<std::uint32_t>(block - at));
    if (pass.stopped) return;
    pass.spacing_blank_before = masks.blanks >> 63;
    pass.digit_before = masks.digits >> 63;
    pass.blank_before = masks.blanks >> 63;
    pass.block = block + DECIMAL_BLOCK;
  }
}

// Whether both values lie in [min, min + width] (RANGE), or true.
template <bool RANGE>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) bool within(__m128i values, std::int64_t min,
                                                                        std::uint64_t width) {
  if constexpr (!RANGE) return true;
  // Unsigned comparisons, as signed ones with the top bits flipped.
  const __m128i top = _mm_set1_epi64x(std::numeric_limits<std::int64_t>::min());
  const __m128i above = _mm_cmpgt_epi64(_mm_xor_si128(_mm_sub_epi64(values, _mm_set1_epi64x(min)), top),
                                        _mm_xor_si128(_mm_set1_epi64x(static_cast<std::int64_t>(width)), top));
  return _mm_testz_si128(above, above) != 0;
}

// Whether four values lie in [min, min + width] (RANGE), or true.
template <bool RANGE>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) bool within(__m256i values, std::int64_t min,
                                                                        std::uint64_t width) {
  if constexpr (!RANGE) return true;
  const __m256i top = _mm256_set1_epi64x(std::numeric_limits<std::int64_t>::min());
  const __m256i above =
      _mm256_cmpgt_epi64(_mm256_xor_si256(_mm256_sub_epi64(values, _mm256_set1_epi64x(min)), top),
                         _mm256_xor_si256(_mm256_set1_epi64x(static_cast<std::int64_t>(width)), top));
  return _mm256_testz_si256(above, above) != 0;
}

// Converts the first `count` values written down, storing them to `out`
// while each is 15 digits or fewer and within the range; returns how many
// it stored.
// With SINGLE, one blank stands between each two values, and the first
// starts just after `previous_end`, so that each value's count of digits is
// the distance from the end before it.
template <bool SIGNS, bool RANGE, bool SINGLE>
__attribute__((target("avx2,bmi,popcnt"))) std::size_t second_pass(const Ends& ends, std::size_t count,
                                                                   std::uint32_t previous_end,
                                                                   const unsigned char* at, std::int64_t* out,
                                                                   std::int64_t min, std::uint64_t width) {
  std::size_t done = 0;
  if constexpr (SINGLE) {
    for (; done + 4 <= count; done += 4) {
      const std::uint32_t* end = ends.of + done;
      const std::uint32_t counts[4] = {end[0] - previous_end - 1, end[1] - end[0] - 1, end[2] - end[1] - 1,
                                       end[3] - end[2] - 1};
      // 16 digits and more go the general way below.
      if (((counts[0] | counts[1] | counts[2] | counts[3]) & ~15u) != 0) break;
      const __m256i low = counted_groups(at + end[0] - 1, counts[0], at + end[1] - 1, counts[1]);
      const __m256i high = counted_groups(at + end[2] - 1, counts[2], at + end[3] - 1, counts[3]);
      const __m256i values = numbers_of_groups(low, high);
      if (!within<RANGE>(values, min, width)) break;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), values);
      previous_end = end[3];
    }
  }
  if constexpr (!SIGNS) {
    for (; done + 4 <= count; done += 4) {
      int long_runs = 0;
      const PairGroups low = pair_groups(at + ends.of[done] - 1, at + ends.of[done + 1] - 1, long_runs);
      const PairGroups high = pair_groups(at + ends.of[done + 2] - 1, at + ends.of[done + 3] - 1, long_runs);
      const __m256i values = numbers_of_groups(low.groups, high.groups);
      if (long_runs != 0 || !within<RANGE>(values, min, width)) break;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), values);
    }
  }
  for (; done + 2 <= count; done += 2) {
    int long_runs = 0;
    const __m128i values = two_values<SIGNS>(at + ends.of[done] - 1, at + ends.of[done + 1] - 1, long_runs);
    if (long_runs != 0 || !within<RANGE>(values, min, width)) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), values);
  }
  // The last value of an odd count, and the first of a pair that stopped.
  for (; done < count; ++done) {
    int long_runs = 0;
    const unsigned char* last = at + ends.of[done] - 1;
    const __m128i values = two_values<SIGNS>(last, last, long_runs);
    if (long_runs != 0 || !within<RANGE>(values, min, width)) break;
    out[done] = _mm_cvtsi128_si64(values);
  }
  return done;
}

__attribute__((target("avx2,bmi,popcnt"))) DecimalValues decimal_values_on_avx2(const unsigned char* at,
                                                                             const unsigned char* last_block,
                                                                             std::int64_t* out, std::size_t room,
                                                                             std::int64_t min, std::int64_t max) {
  DecimalValues read;
  // The runs are found back from their ends; one that `at` cuts is left to
  // the value-by-value read, which reads it from `at`.
  if (min > max || (at[0] - unsigned{'0'} <= 9 && at[-1] - unsigned{'0'} <= 9) || at[-1] == '-') return read;
  const auto width = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
  const bool range = width != ~std::uint64_t{0};
  Ends ends;
  FirstPass pass{at};
  // The blank before the first value, as an offset from `at`.
  std::uint32_t previous_end = at[0] - unsigned{'0'} <= 9 ? ~std::uint32_t{0} : 0;
  std::size_t stored = 0;
  while (stored < room) {
    first_pass(pass, ends, at, last_block, std::min(room - stored, BATCH));
    const std::size_t ended = std::min(pass.ends, room - stored);
    std::int64_t* const to = out + stored;
    std::size_t converted;
    if (pass.signs)
      converted = range ? second_pass<true, true, false>(ends, ended, previous_end, at, to, min, width)
                        : second_pass<true, false, false>(ends, ended, previous_end, at, to, min, width);
    else if (pass.spaced)
      converted = range ? second_pass<false, true, false>(ends, ended, previous_end, at, to, min, width)
                        : second_pass<false, false, false>(ends, ended, previous_end, at, to, min, width);
    else
      converted = range ? second_pass<false, true, true>(ends, ended, previous_end, at, to, min, width)
                        : second_pass<false, false, true>(ends, ended, previous_end, at, to, min, width);
    stored += converted;
    if (converted > 0) read.end = at + ends.of[converted - 1];
    if (converted == 0 || converted < pass.ends || pass.stopped || pass.block > last_block) break;
    previous_end = ends.of[converted - 1];
    pass.ends = 0;
    pass.signs = false;
    pass.spaced = false;
  }
  read.count = stored;
  if (stored > 0) {
    // The last value's first byte: back over its digits and its '-'.
    const unsigned char* start = read.end;
    while (start[-1] - unsigned{'0'} <= 9) --start;
    if (start[-1] == '-') --start;
    read.last_start = start;
  }
  return read;
}

}  // namespace

DecimalValues x86::decimal_values_avx2(const unsigned char* at, const unsigned char* last_block, std::int64_t* out,
                                       std::size_t room, std::int64_t min, std::int64_t max) {
  return decimal_values_on_avx2(at, last_block, out, room, min, max);
}

}  // namespace checker::detail
