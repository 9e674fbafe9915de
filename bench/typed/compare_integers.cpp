// Benchmark checker: the input holds N, the output and the answer N
// integers each; accepted when they are equal value by value, read one
// `read_integer` call a value from each, as a setter's checker reads them.

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  std::int64_t count = input_file.read_integer(0, std::int64_t{1} << 40);
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t expected = answer_file.read_integer();
    std::int64_t found = output_file.read_integer();
    if (found != expected) finish(ResultCode::wrong_answer, format("value {}: expected {}, found {}", i + 1, expected, found));
  }
  finish(ResultCode::ok, format("{} values", count));
}
