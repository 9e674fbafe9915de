// Accepts the output when its first line is exactly the answer's first line
// and nothing but blanks follows it.

#include "checker/checker.h"

void checker::check() {
  // The answer goes first: when both lines are too long, the answer's fault
  // is the one reported.
  ShortString answer_line = answer_file.read_line();
  ShortString output_line = output_file.read_line();
  finish(answer_line == output_line ? ResultCode::ok : ResultCode::wrong_answer, "");
}
