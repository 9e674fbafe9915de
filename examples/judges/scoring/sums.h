// The output check of the problem "sums", shared by the three ICPC packages
// beside it: the input is T (1 to 10) and T lines `a b`, the answer the T
// sums a + b, one a line. Each right sum earns one point of T; the setter
// says once, by `unit`, how the ICPC package takes the score. A missing or
// malformed sum is the output's fault (wrong output format), no right sum
// at all is a wrong answer, and an answer file that does not hold T sums is
// the jury's fault.

#pragma once

#include <cstdint>
#include <string>

#include <checker/checker.h>

inline void check_sums(checker::ScoreUnit unit) {
  using namespace checker;
  std::int64_t count = input_file.read_integer(1, 10);
  std::int64_t right = 0;
  std::int64_t first_wrong = 0;
  for (std::int64_t line = 1; line <= count; ++line) {
    std::int64_t expected = answer_file.read_integer();
    std::int64_t found = output_file.read_integer();
    if (found == expected) ++right;
    else if (first_wrong == 0) first_wrong = line;
  }
  std::string comment = std::to_string(right) + " of " + std::to_string(count) + " sums right";
  if (first_wrong != 0) comment += "; sum " + std::to_string(first_wrong) + " differs";
  if (right == 0) finish(ResultCode::wrong_answer, comment);
  finish_with_score({right, count, unit}, comment);
}
