// The input holds N (1 <= N <= 100000). The output must hold N integers,
// each equal to the answer's integer in the same place.

#include <checker/checker.h>

using namespace checker;

const RequiredFiles REQUIRED{FileRole::answer};

void checker::check() {
  std::int64_t n = input_file.read_integer(1, 100000);
  for (std::int64_t i = 1; i <= n; ++i) {
    std::int64_t expected = answer_file.read_integer();
    std::int64_t found = output_file.read_integer();
    if (found != expected)
      finish(ResultCode::wrong_answer, format("{}: integer {} is {}, expected {}",
                                              output_file.value_position(), i, found, expected));
  }
  finish(ResultCode::ok, format("{} integers", n));
}
