// The benchmark's interactor on the library: n round trips, each a short
// query (an integer) and a short reply (the integer plus one).

#include "checker/checker.h"
#include "checker/interaction.h"

void checker::check() {
  std::int64_t trips = input_file.read_integer(1, 1'000'000'000);
  Program& contestant = program();
  for (std::int64_t i = 0; i < trips; ++i) {
    contestant.write(i);
    contestant.write_line();
    if (contestant.read_integer() != i + 1) contestant.finish(ResultCode::wrong_answer, "a wrong reply");
  }
  finish(ResultCode::ok, "");
}
