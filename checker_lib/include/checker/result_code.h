#pragma once

#include <cstdint>

namespace checker {

/// A verdict code. Every value from -128 to 127 is valid as a ResultCode:
/// 3 and 4 are turned into `fail` by finish, and 7 to 127 and -128 to -1
/// mean "partially correct" with the points figure code - 6.
enum class ResultCode : std::int8_t {
  ok = 0,            ///< accepted
  wrong_answer = 1,  ///< wrong answer
  wrong_format = 2,  ///< wrong output format
  fail = 5,          ///< failure of the checker, the test data or the environment
  partial = 6,       ///< partially correct, no points figure
};

/// The code for "partially correct" with the points figure `points`; the
/// figure must lie in -134..121, outside it the code wraps to 8 bits.
constexpr ResultCode partial_points(int points) {
  return static_cast<ResultCode>(static_cast<std::int8_t>(static_cast<std::uint8_t>(points + 6)));
}

}  // namespace checker
