// An interactor that says much at once: it sends a line of n bytes (n from
// the input), then must get back a line of n bytes. A program that sends
// its line before it reads the interactor's meets an interactor that waits
// to write: it must keep taking in what the program writes, or both wait
// for ever on full pipes.

#include <string>

#include "checker/checker.h"
#include "checker/interaction.h"

void checker::check() {
  auto bytes = static_cast<std::size_t>(input_file.read_integer(1, 1 << 30));
  Program& contestant = program();
  contestant.write_line(std::string(bytes, 'a'));
  std::string line = contestant.read_whole_line();
  if (line.size() != bytes) finish(ResultCode::wrong_answer, format("a line of {} bytes, not {}", line.size(), bytes));
  finish(ResultCode::ok, format("{} bytes each way", bytes));
}
