/*
 * Scans byte spans for separators in blocks of at most 128 bytes, testing a whole block without a
 * branch per byte. The public functions choose the separator set once per call, as a template
 * argument, so the loops carry no locale test.
 */
#include "separators.h"

namespace checker::stock {

namespace {
// Bytes taken a step: few enough that a count held in one byte cannot wrap.
constexpr std::size_t BLOCK = 128;

template <unsigned char (*SEPARATOR)(unsigned char)>
std::size_t last_separator_of(std::span<const unsigned char> bytes) {
  std::size_t end = bytes.size();
  while (end > 0) {
    std::size_t begin = end > BLOCK ? end - BLOCK : 0;
    unsigned char any = 0;
    for (std::size_t i = begin; i < end; ++i) any |= SEPARATOR(bytes[i]);
    // A non-zero `any` proves this block holds a separator, so the walk back needs no lower bound.
    if (any != 0) {
      while (!SEPARATOR(bytes[end - 1])) --end;
      return end - 1;
    }
    end = begin;
  }
  return bytes.size();
}

template <unsigned char (*SEPARATOR)(unsigned char)>
std::uint64_t token_starts_of(std::span<const unsigned char> bytes, bool after_separator) {
  if (bytes.empty()) return 0;
  // The first byte has no predecessor in the span, so the caller tells what came before; the loop
  // starts at 1 to keep i - 1 valid.
  std::uint64_t count = after_separator && !SEPARATOR(bytes[0]);
  for (std::size_t begin = 1; begin < bytes.size(); begin += BLOCK) {
    std::size_t end = begin + BLOCK < bytes.size() ? begin + BLOCK : bytes.size();
    unsigned char starts = 0;
    // With "a b" only i = 2 adds 1: a separator before it, none at it.
    for (std::size_t i = begin; i < end; ++i)
      starts += static_cast<unsigned char>(SEPARATOR(bytes[i - 1]) & (SEPARATOR(bytes[i]) ^ 1));
    count += starts;
  }
  return count;
}

}  // namespace

std::size_t last_separator(std::span<const unsigned char> bytes, bool c_locale) {
  return c_locale ? last_separator_of<is_c_locale_separator>(bytes) : last_separator_of<is_separator>(bytes);
}

std::uint64_t token_starts(std::span<const unsigned char> bytes, bool after_separator, bool c_locale) {
  return c_locale ? token_starts_of<is_c_locale_separator>(bytes, after_separator)
                  : token_starts_of<is_separator>(bytes, after_separator);
}

}  // namespace checker::stock
