// The input of "codec", both passes, as the input validator and the output
// validator's check of the next pass's input read it: `encode` and a number
// from 1 to 10^18 (the first pass), or `decode` and a word of 1 to 13
// lowercase letters (the second), each on its own line ended by LF, nothing
// after.

#pragma once

#include <cstdint>
#include <string>

#include <checker/checker.h>

inline constexpr std::int64_t CODEC_LARGEST = 1000000000000000000;
inline constexpr checker::CharSet CODEC_LETTERS = checker::CharSet{}.insert_range('a', 'z');
inline constexpr std::size_t CODEC_LONGEST_WORD = 13;  // 26^13 > 10^18

// Reads one input of either pass from `input`, in the strict layout; a
// fault ends the run as the reader's role says.
inline void read_codec_input(checker::CheckFile& input) {
  input.set_layout(checker::Layout::strict);
  std::string mode = input.read_word(6, 6, checker::CharSet{}.insert_range('a', 'z'));
  input.expect_line_end();
  if (mode == "encode") {
    input.read_integer(1, CODEC_LARGEST);
  } else if (mode == "decode") {
    input.read_word(1, CODEC_LONGEST_WORD, CODEC_LETTERS);
  } else {
    checker::finish(checker::ResultCode::wrong_format, "the first line is neither \"encode\" nor \"decode\"");
  }
  input.expect_line_end();
  input.expect_end();
}
