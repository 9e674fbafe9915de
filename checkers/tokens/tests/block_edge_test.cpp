// tokens --exact-space on a line of one-letter-pair tokens over 512 KiB
// long, whose output has a tab for one space: the message shows the same
// 33 bytes of each file wherever that space stands against the end of the
// reader's first 512 KiB block, natively and under the ICPC protocol with
// the output through a pipe.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <sys/stat.h>

#include "process.h"

namespace {

using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;

// Where the reader's first block of a regular file ends.
constexpr std::size_t BLOCK_EDGE = std::size_t{1} << 19;

// "ab ab ab ...", past the block's end, then LF.
std::string answer_line() {
  std::string line;
  while (line.size() < BLOCK_EDGE + 4096) line += "ab ";
  return line + "\n";
}

// The comment after the verdict's name, from the first line of `text`.
std::string comment_after(const std::string& text, const std::string& verdict) {
  std::string line = text.substr(0, text.find('\n'));
  std::size_t start = line.find(verdict);
  return start == std::string::npos ? line : line.substr(start + verdict.size());
}

class BlankDifference : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BlankDifference, ShowsTheSameExcerptWhereverTheBlockEnds) {
  const std::string answer = answer_line();
  std::string output = answer;
  std::size_t space = GetParam();
  while (output[space] != ' ') ++space;
  output[space] = '\t';
  const std::string column = std::to_string(space + 1);
  const std::string tail = answer.substr(space + 1, 31);
  const std::string comment = "blanks (output line 1, column " + column + "; answer line 1, column " + column +
                              "): expected \" " + tail + "...\", found \"\\x09" + tail + "...\"";

  TemporaryDirectory directory;
  const std::string input = directory.write("input.txt", "");
  const std::string output_path = directory.write("output.txt", output);
  const std::string answer_path = directory.write("answer.txt", answer);
  RunOptions native;
  native.arguments = {"--exact-space", input, output_path, answer_path};
  RunResult run = checker::testing::run_program(TOKENS_BINARY, native);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(comment_after(run.stderr_bytes, "WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2 "), comment + " \r");

  const std::string feedback = directory.path() + "/feedback/";
  ASSERT_EQ(::mkdir(feedback.c_str(), 0755), 0);
  RunOptions icpc;
  icpc.arguments = {"--protocol=icpc", input, answer_path, feedback, "space_change_sensitive"};
  icpc.stdin_bytes = output;
  run = checker::testing::run_program(TOKENS_BINARY, icpc);
  EXPECT_EQ(run.exit_code, 43);
  EXPECT_EQ(comment_after(read_file(feedback + "judgemessage.txt").value_or(""), "wrong answer: "), comment);
}

INSTANTIATE_TEST_SUITE_P(Places, BlankDifference,
                         ::testing::Values(std::size_t{1000}, BLOCK_EDGE - 40, BLOCK_EDGE - 12, BLOCK_EDGE - 2));

}  // namespace
