// An ICPC input validator: `input_validator < test.in` exits 42 when the
// input is exactly
//   N                  one integer, 1 <= N <= 100000
//   a_1 a_2 ... a_N    N integers, -10^9 <= a_i <= 10^9, single spaces
// each line ended by LF, and nothing after; otherwise 43 with
// the reason and where, for instance `invalid input: line 2, column 3:
// expected an integer ...`. Built on the library target
// checker::checker_icpc_validator, it reads the input from standard input
// as input_file, with the typed readers in their strict layout: nothing is
// skipped, so every space and line end is one the validator asked for.

#include <cstdint>

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  input_file.set_layout(Layout::strict);
  std::int64_t count = input_file.read_integer(1, 100000);
  input_file.expect_line_end();
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0) input_file.expect_space();
    input_file.read_integer(-1000000000, 1000000000);
  }
  input_file.expect_line_end();
  input_file.expect_end();
  finish(ResultCode::ok, "");
}
