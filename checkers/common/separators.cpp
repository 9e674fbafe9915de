/*
 * Finds the last separator by testing whole blocks from the back, and counts token starts in
 * byte-wide sums from the front.
 */
#include "separators.h"

namespace checker::stock {

namespace {
// Bytes taken a step: few enough that a count held in one byte cannot wrap.
constexpr std::size_t BLOCK = 128;
}  // namespace

std::size_t last_separator(std::span<const unsigned char> bytes) {
  std::size_t end = bytes.size();
  while (end > 0) {
    // The short block falls at the front: 300 bytes go as 172 to 299, 44 to 171, 0 to 43.
    std::size_t begin = end > BLOCK ? end - BLOCK : 0;
    unsigned char any = 0;
    for (std::size_t i = begin; i < end; ++i) any |= is_separator(bytes[i]);
    // A separator in the block is what stops the walk back, which has no bounds check.
    if (any != 0) {
      while (!is_separator(bytes[end - 1])) --end;
      return end - 1;
    }
    end = begin;
  }
  return bytes.size();
}

std::uint64_t token_starts(std::span<const unsigned char> bytes, bool after_separator) {
  if (bytes.empty()) return 0;
  std::uint64_t count = after_separator && !is_separator(bytes[0]);
  for (std::size_t begin = 1; begin < bytes.size(); begin += BLOCK) {
    std::size_t end = begin + BLOCK < bytes.size() ? begin + BLOCK : bytes.size();
    unsigned char starts = 0;
    // Looking back one byte crosses into the previous block, so a token starting on a block's
    // first byte still counts.
    for (std::size_t i = begin; i < end; ++i)
      starts += static_cast<unsigned char>(is_separator(bytes[i - 1]) & (is_separator(bytes[i]) ^ 1));
    count += starts;
  }
  return count;
}

}  // namespace checker::stock
