// The input holds N (1 <= N <= 100000). The output must hold N lines, each
// YES or NO in any case (blanks around it allowed), equal to the answer's
// line in the same place; a blank line between answers is wrong format.

#include <string>

#include <checker/checker.h>

using namespace checker;

const RequiredFiles REQUIRED{FileRole::answer};

// The next line as YES (true) or NO (false); anything else is the file's fault.
bool read_yes(CheckFile& file) {
  Position where = file.position();
  bool at_end = file.at_end();
  std::string line = file.read_whole_line();
  // Blanks around the word do not count; blanks within it do.
  std::size_t first = line.find_first_not_of(" \t");
  std::size_t last = line.find_last_not_of(" \t");
  std::string word = first == std::string::npos ? "" : line.substr(first, last - first + 1);
  for (char& byte : word)
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  if (word != "YES" && word != "NO")
    file.finish(ResultCode::wrong_format,
                format("{}: expected YES or NO, found {}", where,
                       at_end ? "the end of the file" : word.empty() ? "a blank line" : excerpt(line)));
  return word == "YES";
}

void checker::check() {
  std::int64_t n = input_file.read_integer(1, 100000);
  for (std::int64_t i = 1; i <= n; ++i) {
    bool expected = read_yes(answer_file);
    bool found = read_yes(output_file);
    if (found != expected)
      finish(ResultCode::wrong_answer, format("{}: answer {} is {}, expected {}",
                                              output_file.value_position(), i,
                                              found ? "YES" : "NO", expected ? "YES" : "NO"));
  }
  finish(ResultCode::ok, format("{} answers", n));
}
