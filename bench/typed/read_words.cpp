// Benchmark checker: the output holds lines of words of 1 to 12 letters and
// digits, one space between two words of a line; it is read in the strict
// layout, word by word and line end by line end, each word checked against
// the set the input names ("alnum": letters and digits; "any": any byte).
// Accepted with the count of words as the comment.

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  const bool letters_and_digits = input_file.read_word() == "alnum";
  const CharSet alnum = CharSet{}.insert_range('a', 'z').insert_range('A', 'Z').insert_range('0', '9');
  const CharSet& allowed = letters_and_digits ? alnum : ANY_BYTE;
  output_file.set_layout(Layout::strict);
  std::uint64_t words = 0;
  while (!output_file.at_end()) {
    output_file.read_word(1, 12, allowed);
    ++words;
    if (output_file.current_char() == ' ')
      output_file.expect_space();
    else
      output_file.expect_line_end();
  }
  output_file.expect_end();
  finish(ResultCode::ok, format("{} words", words));
}
