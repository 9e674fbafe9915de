// An interactor of two passes, for the multi-pass tests: it tells the
// program the input's number n and reads a number back; pass 1 asks for a
// pass on that number, pass 2 accepts it when it is one more than n.

#include <cstdint>

#include <checker/checker.h>
#include <checker/interaction.h>
#include <checker/passes.h>

using namespace checker;

void checker::check() {
  std::int64_t n = input_file.read_integer();
  Program& contestant = program();
  contestant.write(n);
  contestant.write_line();
  std::int64_t told = contestant.read_integer();
  if (pass_number() == 1) {
    PassInput next;
    next.write(told);
    next.write_line();
    ask_for_next_pass(next, format("pass 1 told {}", told));
  }
  if (told != n + 1) finish(ResultCode::wrong_answer, format("pass 2 told {}, not {}", told, n + 1));
  finish(ResultCode::ok, format("pass 2 told {}", told));
}
