#pragma once

// find_stop's block scan, one template for every vector width: the SSE2
// kernel (find_stop_sse2.cpp) instantiates it 16 bytes at a time, the AVX2
// kernel (find_stop_avx2.cpp, compiled for AVX2 as a whole) 32 bytes at a
// time. Included by those two files only; everything here has internal
// linkage and calls no inline function of another header, so that no code
// compiled for AVX2 can stand in for code another file calls. Nothing here
// can fail.
//
// A block of bytes is compared with each listed value at once (or, where a
// matcher of the file allows it, looked up in a table); the lanes that stop
// the scan become the bits of a mask, and the lowest set bit is the first
// stop byte. A range shorter than one block is left to the caller's short
// scan; the last, partial block of a longer range is loaded so that it ends
// at the range's end, overlapping bytes already seen, whose bits are
// shifted out. No load ever reaches outside the range.
//
// A width is a struct of static functions over its vector type:
//   Vector                          the register type
//   WIDTH                           bytes a register holds
//   load(at), broadcast(byte)       a block from memory, one byte in every lane
//   equal(a, b), either(a, b), both(a, b)
//                                   lane-wise ==, | and &
//   bits(v)                         the top bit of every lane, the first lane lowest

#include <cstddef>
#include <cstdint>

#include "scan/byte_scan.h"

namespace checker::detail {

namespace {

// The lowest set bit of a mask that has one.
inline int lowest_bit(std::uint64_t mask) { return __builtin_ctzll(mask); }

// Whether `byte` stops a scan of `plan` (a plan of kind listed or unlisted),
// from its listed values alone.
inline bool stops_scan(const ScanPlan& plan, unsigned char byte) {
  bool listed = false;
  for (std::size_t i = 0; i < plan.compared; ++i) listed = listed || plan.listed[i] == byte;
  return listed == (plan.kind == ScanPlan::Kind::listed);
}

// All ones in the lanes of the bytes equal to one of the plan's COMPARED
// listed values.
template <typename Width, int COMPARED>
struct EqualMatcher {
  typename Width::Vector values[COMPARED];

  explicit EqualMatcher(const ScanPlan& plan) {
    for (int i = 0; i < COMPARED; ++i) values[i] = Width::broadcast(plan.listed[i]);
  }

  typename Width::Vector listed_at(const unsigned char* at) const {
    const typename Width::Vector block = Width::load(at);
    typename Width::Vector equal = Width::equal(block, values[0]);
    for (int i = 1; i < COMPARED; ++i) equal = Width::either(equal, Width::equal(block, values[i]));
    return equal;
  }
};

// The stop lanes of a match as bits: the listed lanes for a plan of kind
// listed, the others for kind unlisted.
template <typename Width, bool STOP_WHEN_LISTED>
std::uint32_t stop_bits(typename Width::Vector listed) {
  constexpr std::uint32_t ALL = static_cast<std::uint32_t>((std::uint64_t{1} << Width::WIDTH) - 1);
  const std::uint32_t mask = Width::bits(listed);
  return STOP_WHEN_LISTED ? mask : mask ^ ALL;
}

// Lanes that are listed in any of `a`, `b` when stopping at listed bytes
// (a stop lane in either is a stop), in both otherwise (a lane not listed
// in either is a stop).
template <typename Width, bool STOP_WHEN_LISTED>
typename Width::Vector joined(typename Width::Vector a, typename Width::Vector b) {
  return STOP_WHEN_LISTED ? Width::either(a, b) : Width::both(a, b);
}

// Long runs of one byte (a tail of spaces, a line of dashes) are common and
// cost one compare a block instead of a full match: while whole groups of
// four blocks equal the first byte, which does not stop the scan, they are
// passed over. The first group that differs ends the run for good and the
// full match takes over from there.
template <typename Width>
const unsigned char* skip_uniform_run(const unsigned char* begin, const unsigned char* end) {
  constexpr std::ptrdiff_t BLOCK = Width::WIDTH;
  constexpr std::uint32_t ALL = static_cast<std::uint32_t>((std::uint64_t{1} << BLOCK) - 1);
  const typename Width::Vector first = Width::broadcast(*begin);
  const unsigned char* at = begin;
  for (; end - at >= 4 * BLOCK; at += 4 * BLOCK) {
    const typename Width::Vector a = Width::equal(Width::load(at), first);
    const typename Width::Vector b = Width::equal(Width::load(at + BLOCK), first);
    const typename Width::Vector c = Width::equal(Width::load(at + 2 * BLOCK), first);
    const typename Width::Vector d = Width::equal(Width::load(at + 3 * BLOCK), first);
    if (Width::bits(Width::both(Width::both(a, b), Width::both(c, d))) != ALL) break;
  }
  return at;
}

// The first stop byte of [begin, end), a range of at least one block,
// four blocks a step; the stop bits of a step are read 64 at a time.
template <typename Width, bool STOP_WHEN_LISTED, typename Matcher>
const unsigned char* scan_blocks(const unsigned char* begin, const unsigned char* end, const Matcher& matcher,
                                 const ScanPlan& plan) {
  using Vector = typename Width::Vector;
  constexpr std::ptrdiff_t BLOCK = Width::WIDTH;
  constexpr int PER_WORD = 64 / BLOCK;
  const unsigned char* at = begin;
  if (!stops_scan(plan, *begin)) at = skip_uniform_run<Width>(begin, end);
  for (; end - at >= 4 * BLOCK; at += 4 * BLOCK) {
    const Vector blocks[4] = {matcher.listed_at(at), matcher.listed_at(at + BLOCK),
                              matcher.listed_at(at + 2 * BLOCK), matcher.listed_at(at + 3 * BLOCK)};
    const Vector all = joined<Width, STOP_WHEN_LISTED>(joined<Width, STOP_WHEN_LISTED>(blocks[0], blocks[1]),
                                                       joined<Width, STOP_WHEN_LISTED>(blocks[2], blocks[3]));
    if (stop_bits<Width, STOP_WHEN_LISTED>(all) == 0) continue;
    for (int word = 0; word < 4 / PER_WORD; ++word) {
      std::uint64_t mask = 0;
      for (int k = 0; k < PER_WORD; ++k)
        mask |= std::uint64_t{stop_bits<Width, STOP_WHEN_LISTED>(blocks[word * PER_WORD + k])} << (k * BLOCK);
      if (mask != 0) return at + word * 64 + lowest_bit(mask);
    }
  }
  for (; end - at >= BLOCK; at += BLOCK) {
    const std::uint32_t mask = stop_bits<Width, STOP_WHEN_LISTED>(matcher.listed_at(at));
    if (mask != 0) return at + lowest_bit(mask);
  }
  if (at == end) return end;
  const unsigned char* last = end - BLOCK;
  const std::uint32_t mask = stop_bits<Width, STOP_WHEN_LISTED>(matcher.listed_at(last)) >> (at - last);
  return mask != 0 ? at + lowest_bit(mask) : end;
}

// scan_blocks with `matcher`, on a plan of kind listed or unlisted.
template <typename Width, typename Matcher>
const unsigned char* scan_with(const unsigned char* begin, const unsigned char* end, const Matcher& matcher,
                               const ScanPlan& plan) {
  if (plan.kind == ScanPlan::Kind::listed) return scan_blocks<Width, true>(begin, end, matcher, plan);
  return scan_blocks<Width, false>(begin, end, matcher, plan);
}

// scan_blocks comparing with the plan's listed values.
template <typename Width>
const unsigned char* scan_equal(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan) {
  if (plan.compared == 4) return scan_with<Width>(begin, end, EqualMatcher<Width, 4>(plan), plan);
  return scan_with<Width>(begin, end, EqualMatcher<Width, 8>(plan), plan);
}

}  // namespace

}  // namespace checker::detail
