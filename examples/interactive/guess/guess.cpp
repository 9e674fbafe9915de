// Guess the number: the input holds n and the hidden number x (1 <= x <=
// n); the program asks "? y" and is told "<", ">" or "=", and must find x
// within the number of questions a binary search needs. One source for
// every judge: the wiring comes from the library it is linked with.

#include <bit>

#include "checker/checker.h"
#include "checker/interaction.h"

void checker::check() {
  std::int64_t n = input_file.read_integer(1, 1'000'000'000);
  std::int64_t hidden = input_file.read_integer(1, n);
  Program& contestant = program();
  contestant.write(n);
  contestant.write_line();
  int allowed = std::bit_width(static_cast<std::uint64_t>(n));
  for (int asked = 0;; ++asked) {
    std::string word = contestant.read_word(1, 1);
    if (word != "?" && word != "!")
      contestant.finish(ResultCode::wrong_format, format("{}: expected \"?\" or \"!\"", contestant.value_position()));
    std::int64_t guess = contestant.read_integer(1, n);
    if (word == "!") {
      if (guess != hidden) finish(ResultCode::wrong_answer, format("the answer {} is wrong", guess));
      finish(ResultCode::ok, format("found in {} questions", asked));
    }
    if (asked == allowed) finish(ResultCode::wrong_answer, format("more than {} questions", allowed));
    contestant.write_line(guess < hidden ? "<" : guess > hidden ? ">" : "=");
  }
}
