// find_stop's block scan 16 bytes at a time, on SSE2, which every x86-64
// CPU has.

#include <emmintrin.h>

#include "scan/find_stop_loop.h"
#include "scan/kernels_x86.h"

namespace checker::detail {

namespace {

// Supplies the 16-byte register operations the shared scan templates are built on, and an entry
// point that picks between the table scan and the block loop by range length.
struct Sse2 {
  using Vector = __m128i;
  static constexpr std::ptrdiff_t WIDTH = 16;
  static Vector load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Vector broadcast(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  static Vector either(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static Vector both(Vector a, Vector b) { return _mm_and_si128(a, b); }
  // Only the low 16 bits can be set, so inverting against the loop's 0xFFFF leaves no stray stop
  // bits.
  static std::uint32_t bits(Vector v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};

}  // namespace

const unsigned char* x86::find_stop_sse2(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan) {
  // The block loop reads *begin and may load from end - 16, so an empty or 15-byte range must not
  // reach it.
  if (end - begin < Sse2::WIDTH) return find_stop_by_table(begin, end, plan.stops);
  return scan_equal<Sse2>(begin, end, plan);
}

}  // namespace checker::detail
