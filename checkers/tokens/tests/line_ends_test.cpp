// The tokens and lines binaries run as judges run them on files where one
// ends its lines with CR LF and the other with LF, lines of 1 to 8 numbers
// from a fixed generator, over 1 MiB: the line end of interest stands at
// the end of the first 512 KiB read block, and a difference, where there
// is one, a few lines after it. Natively (files, the first Ctrl-Z ends a
// file) and under the ICPC protocol (the output through a pipe, VT, FF
// blanks and byte 26 a token byte), on every scan path this CPU runs.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <string>
#include <vector>

#include "process.h"
#include "scan_paths.h"

namespace {

using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::ScanPathChoice;
using checker::testing::TemporaryDirectory;

// Where the reader's first block of a regular file ends.
constexpr std::size_t BLOCK_EDGE = std::size_t{1} << 19;

std::vector<std::string> numbered_lines(std::size_t count) {
  std::mt19937 random(22);
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < count; ++k) {
    std::string line;
    for (unsigned t = 0, tokens = 1 + random() % 8; t < tokens; ++t) {
      if (t > 0) line += ' ';
      line += random() % 2 ? std::to_string(random() % 1000000000) : std::to_string(random() % 1000000) + "." +
                                                                        std::to_string(random() % 1000);
    }
    lines.push_back(line);
  }
  return lines;
}

std::size_t tokens_in(const std::string& line) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size(); ++i) count += line[i] != ' ' && (i == 0 || line[i - 1] == ' ');
  return count;
}

// How the lines and their ends are changed around the block edge.
enum class Change {
  none,                // only the line ends differ
  token_after_edge,    // a token three lines after the edge line differs
  extra_token_at_edge, // the output has one more token on the edge line
  lone_cr_at_edge,     // the CR LF side ends the edge line with CR alone
  cr_cr_lf_at_edge,    // the CR LF side ends the edge line with CR CR LF
  ctrl_z_after_edge,   // the output has byte 26 for a token three lines after it
};

struct Row {
  std::string name;
  Change change;
  bool answer_has_cr_lf;  // else the output has them
  // The expected comments of tokens and lines, natively and under ICPC;
  // "" where the output is accepted.
  std::string tokens_native, lines_native, tokens_icpc, lines_icpc;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

struct Files {
  std::string output, answer;
  std::size_t edge_line = 0;  // 0-based
  std::vector<std::string> lines;
};

// The lines with LF or CR LF ends, and the row's change where `changed`.
std::string text_of(const std::vector<std::string>& lines, std::size_t edge, const Row& row, bool cr_lf,
                    bool changed) {
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string line = lines[k];
    std::string end = cr_lf ? "\r\n" : "\n";
    if (changed && k == edge + 3 && row.change == Change::token_after_edge) line = "x" + line;
    if (changed && k == edge + 3 && row.change == Change::ctrl_z_after_edge) line = "\x1a " + line;
    if (changed && k == edge && row.change == Change::extra_token_at_edge) line += " 5";
    if (cr_lf && k == edge && row.change == Change::lone_cr_at_edge) end = "\r";
    if (cr_lf && k == edge && row.change == Change::cr_cr_lf_at_edge) end = "\r\r\n";
    text += line + end;
  }
  return text;
}

// The edge line's last token is lengthened so that its CR is the CR LF
// side's byte BLOCK_EDGE - 1, the last of the first block; the change is
// in the output, whichever side has the CR LF ends.
Files files_for(const Row& row) {
  Files files;
  files.lines = numbered_lines(30000);
  std::vector<std::string>& lines = files.lines;
  std::size_t before = 0, m = 0;
  while (before + lines[m].size() + 2 + lines[m + 1].size() <= BLOCK_EDGE - 1) before += lines[m++].size() + 2;
  lines[m] += std::string(BLOCK_EDGE - 1 - before - lines[m].size(), '7');
  files.edge_line = m;
  files.output = text_of(lines, m, row, !row.answer_has_cr_lf, true);
  files.answer = text_of(lines, m, row, row.answer_has_cr_lf, false);
  return files;
}

// The first token of line `k` (0-based), its index among all tokens (1-based).
std::size_t token_index_of_line(const std::vector<std::string>& lines, std::size_t k) {
  std::size_t index = 1;
  for (std::size_t i = 0; i < k; ++i) index += tokens_in(lines[i]);
  return index;
}

std::string first_token(const std::string& line) { return line.substr(0, line.find(' ')); }

class LineEndsTest : public ::testing::TestWithParam<std::tuple<Row, ScanPathChoice>> {};

std::string comment_of_native(const std::string& result) {
  const std::string key = ".Check Comments = ";
  std::size_t at = result.find(key);
  if (at == std::string::npos) return "(no comment)";
  std::size_t end = result.find("\r\n", at);
  return result.substr(at + key.size(), end - at - key.size());
}

std::string comment_of_icpc(const std::string& message) {
  const std::string prefix = "wrong answer: ";
  if (message.rfind(prefix, 0) != 0) return "(no comment)";
  return message.substr(prefix.size(), message.size() - prefix.size() - 1);
}

TEST_P(LineEndsTest, VerdictAndPlace) {
  const auto& [row, path] = GetParam();
  const Files files = files_for(row);
  TemporaryDirectory directory;
  const std::string input = directory.write("input.txt", "");
  const std::string output = directory.write("output.txt", files.output);
  const std::string answer = directory.write("answer.txt", files.answer);
  const std::string feedback = directory.file("feedback/");
  ASSERT_EQ(::mkdir(feedback.c_str(), 0700), 0);
  const std::size_t m = files.edge_line;
  const std::size_t after = m + 3;
  auto fill = [&](std::string text) {
    // {T}: the token index of the changed line's first token; {L}: that
    // line's number; {E}: the edge line's number; {W}: its first token of
    // the line after it; {C}: the column after the edge line's bytes.
    auto put = [&](const std::string& key, const std::string& value) {
      for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    };
    put("{T}", std::to_string(token_index_of_line(files.lines, after)));
    put("{L}", std::to_string(after + 1));
    put("{F}", first_token(files.lines[after]));
    put("{E}", std::to_string(m + 1));
    put("{E1}", std::to_string(m + 2));
    put("{N}", std::to_string(token_index_of_line(files.lines, m + 1)));
    put("{W}", first_token(files.lines[m + 1]));
    put("{C}", std::to_string(files.lines[m].size() + 1));
    put("{C1}", std::to_string(files.lines[m].size() + 2));
    put("{C2}", std::to_string(files.lines[m].size() + 3));
    return text;
  };
  RunOptions options;
  options.extra_environment = {"CHECKER_SCAN_PATH=" + path.name};
  for (const char* checker : {TOKENS_BINARY, LINES_BINARY}) {
    const bool tokens = std::string(checker) == TOKENS_BINARY;
    SCOPED_TRACE(tokens ? "tokens" : "lines");
    // Natively, with a result file.
    options.arguments = {input, output, answer, directory.file("result.txt")};
    RunResult native = checker::testing::run_program(checker, options);
    ASSERT_EQ(native.exit_code, 0);
    const std::string native_comment = fill(tokens ? row.tokens_native : row.lines_native);
    const std::string result = read_file(directory.file("result.txt")).value_or("");
    EXPECT_NE(result.find(native_comment.empty() ? ".Result Number = 0\r\n" : ".Result Number = 1\r\n"),
              std::string::npos)
        << result;
    EXPECT_EQ(comment_of_native(result), native_comment);
    // Under ICPC, the output through a pipe.
    RunOptions icpc = options;
    icpc.arguments = {"--protocol=icpc", input, answer, feedback};
    icpc.stdin_bytes = files.output;
    RunResult run = checker::testing::run_program(checker, icpc);
    const std::string icpc_comment = fill(tokens ? row.tokens_icpc : row.lines_icpc);
    EXPECT_EQ(run.exit_code, icpc_comment.empty() ? 42 : 43);
    if (!icpc_comment.empty()) {
      EXPECT_EQ(comment_of_icpc(read_file(feedback + "judgemessage.txt").value_or("")), icpc_comment);
    }
  }
}

const std::string ACCEPTED;
const std::string EXTRA_TOKEN_TOKENS =
    "token {N} (output line {E}, column {C1}; answer line {E1}, column 1): expected \"{W}\", found \"5\"";
const std::string EXTRA_TOKEN_LINES =
    "line {E} (output column {C1}; answer column {C1}): expected the end of the line, found \"5\"";
const std::string LONE_CR_LINES =
    "line {E} (output column {C}; answer column {C1}): expected \"{W}\", found the end of the line";

std::vector<Row> rows() {
  const std::string token_after =
      "token {T} (output line {L}, column 1; answer line {L}, column 1): expected \"{F}\", found \"x{F}\"";
  const std::string line_after = "line {L} (output column 1; answer column 1): expected \"{F}\", found \"x{F}\"";
  std::vector<Row> table;
  for (bool answer_has_cr_lf : {true, false}) {
    const std::string side = answer_has_cr_lf ? "answer" : "output";
    table.push_back({"only_line_ends_differ_cr_lf_in_" + side, Change::none, answer_has_cr_lf, ACCEPTED, ACCEPTED,
                     ACCEPTED, ACCEPTED});
    table.push_back({"token_after_the_edge_cr_lf_in_" + side, Change::token_after_edge, answer_has_cr_lf,
                     token_after, line_after, token_after, line_after});
    table.push_back({"cr_cr_lf_at_the_edge_in_" + side, Change::cr_cr_lf_at_edge, answer_has_cr_lf, ACCEPTED,
                     ACCEPTED, ACCEPTED, ACCEPTED});
  }
  // The output's edge line has one more token than the answer's.
  table.push_back({"extra_token_at_the_edge_cr_lf_in_answer", Change::extra_token_at_edge, true,
                   EXTRA_TOKEN_TOKENS, EXTRA_TOKEN_LINES, EXTRA_TOKEN_TOKENS,
                   EXTRA_TOKEN_LINES});
  // A CR alone is a blank within the line that goes on after it.
  table.push_back({"lone_cr_at_the_edge_in_answer", Change::lone_cr_at_edge, true, ACCEPTED, LONE_CR_LINES,
                   ACCEPTED, LONE_CR_LINES});
  // Natively byte 26 ends the output; under ICPC it is a token byte.
  table.push_back({"ctrl_z_after_the_edge_cr_lf_in_answer", Change::ctrl_z_after_edge, true,
                   "token {T} (output line {L}, column 1; answer line {L}, column 1): expected \"{F}\", found the "
                   "end of the output",
                   "line {L} (output column 1; answer column 1): expected \"{F}\", found the end of the output",
                   "token {T} (output line {L}, column 1; answer line {L}, column 1): expected \"{F}\", found "
                   "\"\\x1A\"",
                   "line {L} (output column 1; answer column 1): expected \"{F}\", found \"\\x1A\""});
  return table;
}

INSTANTIATE_TEST_SUITE_P(Rows, LineEndsTest,
                         ::testing::Combine(::testing::ValuesIn(rows()),
                                            ::testing::ValuesIn(checker::testing::scan_path_choices())),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
