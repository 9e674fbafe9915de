// The input validator of "sums": T (1 to 10) on the first line, then T
// lines of two integers from -10^18 to 10^18 apart by one space, every line
// ended by LF, nothing after. Exit 42 when valid; 43 with the rule broken
// and where, for instance `invalid input: line 2, column 1: a plus sign`.

#include <cstdint>

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  constexpr std::int64_t LIMIT = 1000000000000000000;
  input_file.set_layout(Layout::strict);
  std::int64_t count = input_file.read_integer(1, 10);
  input_file.expect_line_end();
  for (std::int64_t i = 0; i < count; ++i) {
    input_file.read_integer(-LIMIT, LIMIT);
    input_file.expect_space();
    input_file.read_integer(-LIMIT, LIMIT);
    input_file.expect_line_end();
  }
  input_file.expect_end();
  finish(ResultCode::ok, "");
}
