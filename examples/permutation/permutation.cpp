// The input holds N (2 <= N <= 100000). The output must be a permutation of
// 1..N in which every two neighbours add up to an odd number. No answer file
// is needed: the output is checked on its own.

#include <vector>

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  std::int64_t n = input_file.read_integer(2, 100000);
  std::vector<bool> seen(static_cast<std::size_t>(n) + 1);
  std::int64_t previous = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    std::int64_t value = output_file.read_integer(1, n);
    if (seen[static_cast<std::size_t>(value)])
      finish(ResultCode::wrong_answer, format("{}: {} appears twice", output_file.value_position(), value));
    seen[static_cast<std::size_t>(value)] = true;
    if (i > 1 && (previous + value) % 2 == 0)
      finish(ResultCode::wrong_answer, format("{}: neighbours {} and {} add up to an even number",
                                              output_file.value_position(), previous, value));
    previous = value;
  }
  finish(ResultCode::ok, format("a permutation of 1..{}", n));
}
