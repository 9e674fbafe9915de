#pragma once

// The block scan behind read_integers: many integers of the lenient
// grammar read at once from bytes in memory, their digits found by bit
// masks over a block and converted several at a time. Only vector paths
// have one; where it stops, the caller's value-by-value read goes on.

#include <cstddef>
#include <cstdint>


namespace checker::detail {

/// Bytes a decimal scan reads from a block's start: the caller's bytes must
/// run at least this far past `last_block`.
inline constexpr std::size_t DECIMAL_BLOCK = 64;

/// Bytes a decimal scan may read before a value's first digit: the caller's
/// bytes must start at least this far before `at`.
inline constexpr std::size_t DECIMAL_BACK = 16;

/// What a decimal scan read.
struct DecimalValues {
  /// The values stored.
  std::size_t count = 0;
  /// Where the last of them started (its '-' or first digit); nullptr when
  /// none was read.
  const unsigned char* last_start = nullptr;
  /// The blank just after the last of them; nullptr when none was read.
  const unsigned char* end = nullptr;
};

/// Reads integers from `at` as the lenient grammar reads them: the blanks
/// before each skipped, an optional '-', 1 to 15 digits, then a blank,
/// the value within [min, max]; stores at most `room` of them to `out` and
/// stops before the first value it does not take so (another byte, a
/// longer run, a value out of range, one not wholly within a block that
/// starts at or before `last_block`). Takes nothing when the byte before
/// `at` is a '-', or a digit with a digit at `at`: a value read from `at`
/// starts there. Reads from at - DECIMAL_BACK to last_block +
/// DECIMAL_BLOCK; cannot fail.
using DecimalKernel = DecimalValues (*)(const unsigned char* at, const unsigned char* last_block,
                                        std::int64_t* out, std::size_t room, std::int64_t min,
                                        std::int64_t max);

}  // namespace checker::detail
