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

/// The code for "partially correct" with the points figure `points`, which
/// must lie in -134..-7 or 0..121. Any other figure has no code of its own
/// (-6..-1 would land on other verdicts): it gives `fail`, so that a
/// checker's mistake never reads as acceptance.
constexpr ResultCode partial_points(int points) {
  bool representable = (points >= -134 && points <= -7) || (points >= 0 && points <= 121);
  return representable ? static_cast<ResultCode>(points + 6) : ResultCode::fail;
}

}  // namespace checker
