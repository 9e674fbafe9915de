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
  std::string word;
  for (char byte : line)
    if (byte != ' ' && byte != '\t') word.push_back(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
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
