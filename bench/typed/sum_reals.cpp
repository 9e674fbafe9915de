// Benchmark checker: the input holds N, the output N reals; accepted with
// their sum as the comment.

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  std::int64_t count = input_file.read_integer(0, std::int64_t{1} << 40);
  double sum = 0;
  for (std::int64_t i = 0; i < count; ++i) sum += output_file.read_real();
  finish(ResultCode::ok, format("{}", sum));
}
