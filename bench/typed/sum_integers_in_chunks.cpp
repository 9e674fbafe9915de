// Benchmark checker: the input holds N, the output N integers, read a chunk
// at a time with read_integers; accepted with their sum as the comment.

#include <checker/checker.h>

#include <algorithm>
#include <array>

using namespace checker;

void checker::check() {
  std::int64_t count = input_file.read_integer(0, std::int64_t{1} << 40);
  std::array<std::int64_t, 4096> chunk;
  std::uint64_t sum = 0;
  for (std::int64_t left = count; left > 0;) {
    auto size = static_cast<std::size_t>(std::min<std::int64_t>(left, chunk.size()));
    output_file.read_integers(std::span(chunk).first(size));
    for (std::int64_t value : std::span(chunk).first(size)) sum += static_cast<std::uint64_t>(value);
    left -= static_cast<std::int64_t>(size);
  }
  finish(ResultCode::ok, format("{}", sum));
}
