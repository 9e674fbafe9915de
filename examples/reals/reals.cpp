// The input holds N (1 <= N <= 100000). The output must hold N reals, each
// within 1e-6 of the answer's real in the same place, absolutely or
// relative to the answer's.

#include <algorithm>
#include <cmath>

#include <checker/checker.h>

using namespace checker;

const RequiredFiles REQUIRED{FileRole::answer};

void checker::check() {
  constexpr double TOLERANCE = 1e-6;
  std::int64_t n = input_file.read_integer(1, 100000);
  for (std::int64_t i = 1; i <= n; ++i) {
    double expected = answer_file.read_real();
    double found = output_file.read_real();
    double error = std::fabs(found - expected);
    if (error > TOLERANCE && error > TOLERANCE * std::fabs(expected))
      finish(ResultCode::wrong_answer, format("{}: real {} is {}, expected {}",
                                              output_file.value_position(), i, found, expected));
  }
  finish(ResultCode::ok, format("{} reals", n));
}
