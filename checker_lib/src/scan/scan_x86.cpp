// Block scans for x86-64: SSE2, which every x86-64 CPU has, and AVX2,
// compiled for that instruction set function by function and run only
// where the CPU reports it.
//
// A block of bytes is compared with each listed value at once, or, with
// AVX2 and a plan that allows it, looked up in a 16-entry table in one
// shuffle; the lanes that stop the scan become the bits of a mask, and the
// lowest set bit is the first stop byte. A range shorter than one block is scanned byte by
// byte; the last, partial block of a longer range is loaded so that it ends
// at the range's end, overlapping bytes already seen, whose bits are
// shifted out. No load ever reaches outside the range.

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform.h"
#include "scan/scan_kernels.h"

namespace checker::detail {

namespace {

using detail::ScanPlan;

// A matcher gives, for the block at a pointer, all ones in the lanes of the
// listed bytes. The scan loops turn that into stop lanes: the listed lanes
// for a plan of kind listed, the others for kind unlisted.

template <int COMPARED>
struct Sse2Equal {
  __m128i values[COMPARED];

  explicit Sse2Equal(const ScanPlan& plan) {
    for (int i = 0; i < COMPARED; ++i) values[i] = _mm_set1_epi8(static_cast<char>(plan.listed[i]));
  }

  __m128i listed_at(const unsigned char* at) const {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i equal = _mm_cmpeq_epi8(block, values[0]);
    for (int i = 1; i < COMPARED; ++i) equal = _mm_or_si128(equal, _mm_cmpeq_epi8(block, values[i]));
    return equal;
  }
};

template <bool STOP_WHEN_LISTED>
unsigned stops_of(__m128i listed) {
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(listed));
  return STOP_WHEN_LISTED ? mask : mask ^ 0xFFFFu;
}

// Lanes that are listed in any of `a`, `b` when stopping at listed bytes
// (a stop lane in either is a stop), in both otherwise (a lane not listed
// in either is a stop).
template <bool STOP_WHEN_LISTED>
__m128i joined(__m128i a, __m128i b) {
  return STOP_WHEN_LISTED ? _mm_or_si128(a, b) : _mm_and_si128(a, b);
}

// Long runs of one byte (a tail of spaces, a line of dashes) are common and
// cost one compare a block instead of a full match: while whole groups of
// blocks equal the first byte, which does not stop the scan, they are
// passed over. The first group that differs ends the run for good and the
// full match takes over from there.
const unsigned char* skip_uniform_run_sse2(const unsigned char* begin, const unsigned char* end) {
  constexpr std::ptrdiff_t GROUP = 64;
  const __m128i first = _mm_set1_epi8(static_cast<char>(*begin));
  const unsigned char* at = begin;
  for (; end - at >= GROUP; at += GROUP) {
    __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), first);
    __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), first);
    __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32)), first);
    __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48)), first);
    __m128i all = _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d));
    if (_mm_movemask_epi8(all) != 0xFFFF) break;
  }
  return at;
}

template <bool STOP_WHEN_LISTED, typename Matcher>
const unsigned char* scan_sse2(const unsigned char* begin, const unsigned char* end,
                               const Matcher& matcher, const CharSet& stops) {
  constexpr std::ptrdiff_t BLOCK = 16;
  if (end - begin < BLOCK) return detail::find_stop_by_table(begin, end, stops);
  const unsigned char* at = begin;
  if (!stops.contains(*begin)) at = skip_uniform_run_sse2(begin, end);
  for (; end - at >= 4 * BLOCK; at += 4 * BLOCK) {
    __m128i first = matcher.listed_at(at);
    __m128i second = matcher.listed_at(at + BLOCK);
    __m128i third = matcher.listed_at(at + 2 * BLOCK);
    __m128i fourth = matcher.listed_at(at + 3 * BLOCK);
    __m128i all = joined<STOP_WHEN_LISTED>(joined<STOP_WHEN_LISTED>(first, second),
                                           joined<STOP_WHEN_LISTED>(third, fourth));
    if (stops_of<STOP_WHEN_LISTED>(all) == 0) continue;
    std::uint64_t mask = stops_of<STOP_WHEN_LISTED>(first) |
                         std::uint64_t{stops_of<STOP_WHEN_LISTED>(second)} << 16 |
                         std::uint64_t{stops_of<STOP_WHEN_LISTED>(third)} << 32 |
                         std::uint64_t{stops_of<STOP_WHEN_LISTED>(fourth)} << 48;
    return at + std::countr_zero(mask);
  }
  for (; end - at >= BLOCK; at += BLOCK) {
    unsigned mask = stops_of<STOP_WHEN_LISTED>(matcher.listed_at(at));
    if (mask != 0) return at + std::countr_zero(mask);
  }
  if (at == end) return end;
  const unsigned char* last = end - BLOCK;
  unsigned mask = stops_of<STOP_WHEN_LISTED>(matcher.listed_at(last)) >> (at - last);
  return mask != 0 ? at + std::countr_zero(mask) : end;
}

template <int COMPARED>
const unsigned char* scan_sse2_equal(const unsigned char* begin, const unsigned char* end,
                                     const ScanPlan& plan) {
  const Sse2Equal<COMPARED> matcher(plan);
  if (plan.kind == ScanPlan::Kind::listed) return scan_sse2<true>(begin, end, matcher, plan.stops);
  return scan_sse2<false>(begin, end, matcher, plan.stops);
}

const unsigned char* scan_sse2_plan(const unsigned char* begin, const unsigned char* end,
                                    const ScanPlan& plan) {
  if (plan.compared == 4) return scan_sse2_equal<4>(begin, end, plan);
  return scan_sse2_equal<8>(begin, end, plan);
}

template <int COMPARED>
struct Avx2Equal {
  __m256i values[COMPARED];

  __attribute__((target("avx2"))) explicit Avx2Equal(const ScanPlan& plan) {
    for (int i = 0; i < COMPARED; ++i)
      values[i] = _mm256_set1_epi8(static_cast<char>(plan.listed[i]));
  }

  __attribute__((target("avx2"))) __m256i listed_at(const unsigned char* at) const {
    __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i equal = _mm256_cmpeq_epi8(block, values[0]);
    for (int i = 1; i < COMPARED; ++i)
      equal = _mm256_or_si256(equal, _mm256_cmpeq_epi8(block, values[i]));
    return equal;
  }
};

// One table look-up per block (see ScanPlan::lookup): the shuffle picks
// lookup[index] for every byte, and the byte is listed when it equals what
// was picked. The shuffle yields 0 for a byte with its top bit set, which
// equals no such byte, so an unshifted look-up needs no masking.
template <bool SHIFTED>
struct Avx2Lookup {
  __m256i table;
  __m128i shift;
  __m256i low_nibble;

  __attribute__((target("avx2"))) explicit Avx2Lookup(const ScanPlan& plan)
      : table(_mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.lookup)))),
        shift(_mm_cvtsi32_si128(plan.lookup_shift)),
        low_nibble(_mm256_set1_epi8(15)) {}

  __attribute__((target("avx2"))) __m256i listed_at(const unsigned char* at) const {
    __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i index = block;
    if constexpr (SHIFTED) index = _mm256_and_si256(_mm256_srl_epi16(block, shift), low_nibble);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, index), block);
  }
};

template <bool STOP_WHEN_LISTED>
__attribute__((target("avx2"))) std::uint32_t stops_of(__m256i listed) {
  std::uint32_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(listed));
  return STOP_WHEN_LISTED ? mask : ~mask;
}

template <bool STOP_WHEN_LISTED>
__attribute__((target("avx2"))) __m256i joined(__m256i a, __m256i b) {
  return STOP_WHEN_LISTED ? _mm256_or_si256(a, b) : _mm256_and_si256(a, b);
}

template <bool STOP_WHEN_LISTED>
__attribute__((target("avx2"))) std::uint64_t stops_of_pair(__m256i first, __m256i second) {
  return stops_of<STOP_WHEN_LISTED>(first) |
         std::uint64_t{stops_of<STOP_WHEN_LISTED>(second)} << 32;
}

// As skip_uniform_run_sse2, a group of four 32-byte blocks at a time.
__attribute__((target("avx2"))) const unsigned char* skip_uniform_run_avx2(
    const unsigned char* begin, const unsigned char* end) {
  constexpr std::ptrdiff_t GROUP = 128;
  const __m256i first = _mm256_set1_epi8(static_cast<char>(*begin));
  const unsigned char* at = begin;
  for (; end - at >= GROUP; at += GROUP) {
    __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), first);
    __m256i b =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)), first);
    __m256i c =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 64)), first);
    __m256i d =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 96)), first);
    __m256i all = _mm256_and_si256(_mm256_and_si256(a, b), _mm256_and_si256(c, d));
    if (static_cast<std::uint32_t>(_mm256_movemask_epi8(all)) != 0xFFFFFFFFu) break;
  }
  return at;
}

template <bool STOP_WHEN_LISTED, typename Matcher>
__attribute__((target("avx2"))) const unsigned char* scan_avx2(const unsigned char* begin,
                                                               const unsigned char* end,
                                                               const Matcher& matcher,
                                                               const ScanPlan& plan) {
  constexpr std::ptrdiff_t BLOCK = 32;
  if (end - begin < BLOCK) {
    if (plan.compared == 4) return scan_sse2<STOP_WHEN_LISTED>(begin, end, Sse2Equal<4>(plan), plan.stops);
    return scan_sse2<STOP_WHEN_LISTED>(begin, end, Sse2Equal<8>(plan), plan.stops);
  }
  const unsigned char* at = begin;
  if (!plan.stops.contains(*begin)) at = skip_uniform_run_avx2(begin, end);
  for (; end - at >= 4 * BLOCK; at += 4 * BLOCK) {
    __m256i first = matcher.listed_at(at);
    __m256i second = matcher.listed_at(at + BLOCK);
    __m256i third = matcher.listed_at(at + 2 * BLOCK);
    __m256i fourth = matcher.listed_at(at + 3 * BLOCK);
    __m256i all = joined<STOP_WHEN_LISTED>(joined<STOP_WHEN_LISTED>(first, second),
                                           joined<STOP_WHEN_LISTED>(third, fourth));
    if (stops_of<STOP_WHEN_LISTED>(all) == 0) continue;
    std::uint64_t mask = stops_of_pair<STOP_WHEN_LISTED>(first, second);
    if (mask != 0) return at + std::countr_zero(mask);
    return at + 2 * BLOCK + std::countr_zero(stops_of_pair<STOP_WHEN_LISTED>(third, fourth));
  }
  for (; end - at >= BLOCK; at += BLOCK) {
    std::uint32_t mask = stops_of<STOP_WHEN_LISTED>(matcher.listed_at(at));
    if (mask != 0) return at + std::countr_zero(mask);
  }
  if (at == end) return end;
  const unsigned char* last = end - BLOCK;
  std::uint32_t mask = stops_of<STOP_WHEN_LISTED>(matcher.listed_at(last)) >> (at - last);
  return mask != 0 ? at + std::countr_zero(mask) : end;
}

template <typename Matcher>
__attribute__((target("avx2"))) const unsigned char* scan_avx2_with(const unsigned char* begin,
                                                                    const unsigned char* end,
                                                                    const ScanPlan& plan) {
  const Matcher matcher(plan);
  if (plan.kind == ScanPlan::Kind::listed) return scan_avx2<true>(begin, end, matcher, plan);
  return scan_avx2<false>(begin, end, matcher, plan);
}

__attribute__((target("avx2"))) const unsigned char* scan_avx2_plan(const unsigned char* begin,
                                                                    const unsigned char* end,
                                                                    const ScanPlan& plan) {
  if (plan.lookup_shift == 0) return scan_avx2_with<Avx2Lookup<false>>(begin, end, plan);
  if (plan.lookup_shift > 0) return scan_avx2_with<Avx2Lookup<true>>(begin, end, plan);
  if (plan.compared == 4) return scan_avx2_with<Avx2Equal<4>>(begin, end, plan);
  return scan_avx2_with<Avx2Equal<8>>(begin, end, plan);
}

}  // namespace

detail::ScanKernel scan_kernel(ScanPath path) {
  // Taken from what the C library found at start: the compiler's own test
  // (__builtin_cpu_supports) links a constructor that runs dozens of CPUID
  // instructions at every start, and in a virtual machine each is a trip
  // to the hypervisor (1.2 us here).
  static const bool has_avx2 = platform::cpu_runs_avx2();
  switch (path) {
    case ScanPath::sse2:
      return scan_sse2_plan;
    case ScanPath::avx2:
      return has_avx2 ? scan_avx2_plan : nullptr;
    case ScanPath::scalar:
      break;
  }
  return nullptr;
}

}  // namespace checker::detail
