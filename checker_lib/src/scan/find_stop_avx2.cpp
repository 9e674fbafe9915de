// find_stop's block scan 32 bytes at a time, on AVX2. This file is compiled
// for AVX2 as a whole and runs only where the CPU reports it; a range
// shorter than 32 bytes is scanned 16 bytes at a time.

#include <immintrin.h>

#include "scan/find_stop_loop.h"
#include "scan/kernels_x86.h"

namespace checker::detail {

namespace {

struct Sse2 {
  using Vector = __m128i;
  static constexpr std::ptrdiff_t WIDTH = 16;
  static Vector load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Vector broadcast(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  static Vector either(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static Vector both(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static std::uint32_t bits(Vector v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};

struct Avx2 {
  using Vector = __m256i;
  static constexpr std::ptrdiff_t WIDTH = 32;
  static Vector load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
  static Vector broadcast(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
  static Vector equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
  static Vector either(Vector a, Vector b) { return _mm256_or_si256(a, b); }
  static Vector both(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static std::uint32_t bits(Vector v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
};

// One table look-up per block (see ScanPlan::lookup): the shuffle picks
// lookup[index] for every byte, and the byte is listed when it equals what
// was picked. The shuffle yields 0 for a byte with its top bit set, which
// equals no such byte, so an unshifted look-up needs no masking.
template <bool SHIFTED>
struct LookupMatcher {
  __m256i table;
  __m128i shift;
  __m256i low_nibble;

  explicit LookupMatcher(const ScanPlan& plan)
      : table(_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.lookup)))),
        shift(_mm_cvtsi32_si128(plan.lookup_shift)),
        low_nibble(_mm256_set1_epi8(15)) {}

  __m256i listed_at(const unsigned char* at) const {
    const __m256i block = Avx2::load(at);
    __m256i index = block;
    if constexpr (SHIFTED) index = _mm256_and_si256(_mm256_srl_epi16(block, shift), low_nibble);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, index), block);
  }
};

}  // namespace

const unsigned char* x86::find_stop_avx2(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan) {
  if (end - begin < Avx2::WIDTH) {
    if (end - begin < Sse2::WIDTH) return find_stop_by_table(begin, end, plan.stops);
    return scan_equal<Sse2>(begin, end, plan);
  }
  if (plan.lookup_shift == 0) return scan_with<Avx2>(begin, end, LookupMatcher<false>(plan), plan);
  if (plan.lookup_shift > 0) return scan_with<Avx2>(begin, end, LookupMatcher<true>(plan), plan);
  return scan_equal<Avx2>(begin, end, plan);
}

}  // namespace checker::detail
