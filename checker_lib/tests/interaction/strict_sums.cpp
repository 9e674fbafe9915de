// An interactor in the strict layout: n times the program sends "a b" on a
// line of its own, one space between, and is answered a + b. Its cases
// show the strict reads' faults and positions on a live channel.

#include "checker/checker.h"
#include "checker/interaction.h"

void checker::check() {
  std::int64_t rounds = input_file.read_integer(1, 1000);
  Program& contestant = program();
  contestant.set_layout(Layout::strict);
  for (std::int64_t i = 0; i < rounds; ++i) {
    std::int64_t a = contestant.read_integer(-1000, 1000);
    contestant.expect_space();
    std::int64_t b = contestant.read_integer(-1000, 1000);
    contestant.expect_line_end();
    contestant.write(a + b);
    contestant.write_line();
  }
  contestant.expect_end();
  finish(ResultCode::ok, format("{} sums", rounds));
}
