// Two halves, a CMS Communication task of two user processes: the input
// holds n and n integers; process 0 is sent the first half, process 1 the
// second, each answers its half's sum; then process 1 is sent process 0's
// sum and answers the total. The manager's call:
//   two_halves from_user_0 to_user_0 from_user_1 to_user_1 < input

#include <cstdint>
#include <vector>

#include "checker/checker.h"
#include "checker/interaction.h"

namespace {

std::int64_t half_sum(checker::Program& half, const std::vector<std::int64_t>& values) {
  half.write(static_cast<std::int64_t>(values.size()));
  for (std::int64_t value : values) half.format(" {}", value);
  half.write_line();
  std::int64_t expected = 0;
  for (std::int64_t value : values) expected += value;
  std::int64_t said = half.read_integer();
  if (said != expected)
    half.finish(checker::ResultCode::wrong_answer, checker::format("{}: the half's sum is {}, not {}", half.name(), expected, said));
  return said;
}

}  // namespace

void checker::check() {
  if (program_count() != 2) finish(ResultCode::fail, format("two user processes are needed, not {}", program_count()));
  std::int64_t n = input_file.read_integer(2, 1'000'000);
  std::vector<std::int64_t> values(static_cast<std::size_t>(n));
  for (std::int64_t& value : values) value = input_file.read_integer(-1'000'000'000, 1'000'000'000);
  auto middle = values.begin() + n / 2;
  std::int64_t first = half_sum(program(0), {values.begin(), middle});
  std::int64_t second = half_sum(program(1), {middle, values.end()});
  program(1).write(first);
  program(1).write_line();
  std::int64_t total = program(1).read_integer();
  if (total != first + second) finish(ResultCode::wrong_answer, format("the total is {}, not {}", first + second, total));
  finish(ResultCode::ok, format("the total {}", total));
}
