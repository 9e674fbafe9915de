// The built yes_no binary, as a judge runs it, on files large enough for the
// reply scan (several read buffers of replies), once for every scan path
// this CPU runs: what the scan takes at memory speed must give the same
// verdict and comment as the token-by-token path, wherever the difference
// or the bad token lies.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"
#include "scan_paths.h"
#include "checker/scan_path.h"

namespace {

using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;

constexpr std::size_t READ_BUFFER = std::size_t{1} << 17;

// Lines of eight replies, `line_end` after each, to at least `size` bytes.
std::string replies(std::size_t size, const std::string& line_end = "\n", const std::string& blank = " ") {
  std::string text;
  for (std::size_t k = 0; text.size() < size; ++k) {
    text += (k * 5) % 3 == 1 ? "NO" : "YES";
    text += k % 8 == 7 ? line_end : blank;
  }
  return text;
}

bool is_blank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

// Where token `index` (from 1) of `text` starts.
std::size_t start_of_token(const std::string& text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!is_blank(text[i]) && (i == 0 || is_blank(text[i - 1])) && ++seen == index) return i;
  return text.size();
}

// The index of the token that holds byte `at`.
std::size_t token_at(const std::string& text, std::size_t at) {
  std::size_t index = 0;
  for (std::size_t i = 0; i <= at; ++i) index += !is_blank(text[i]) && (i == 0 || is_blank(text[i - 1]));
  return index;
}

std::size_t end_of_token(const std::string& text, std::size_t start) {
  while (start < text.size() && !is_blank(text[start])) ++start;
  return start;
}

// `text` with token `index` replaced by `word`.
std::string replaced(std::string text, std::size_t index, const std::string& word) {
  std::size_t start = start_of_token(text, index);
  return text.replace(start, end_of_token(text, start) - start, word);
}

// "line L, column C" of byte `at` in `text`, lines ending in LF.
std::string place(const std::string& text, std::size_t at) {
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line, line_start = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1);
}

std::string in_quotes(const std::string& text) {
  std::string quote(1, '"');
  return quote + text + quote;
}

struct Row {
  std::string name;
  std::string output;
  std::string answer;
  int exit_code;
  std::string comment;  // found in the console line; empty for ok
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The output holds `given` as token `index`: a wrong reply, or a word that
// is none (wrong_format).
Row differing(std::string name, const std::string& answer, std::size_t index, const std::string& given,
              const std::string& rest_of_output = "") {
  std::size_t at = start_of_token(answer, index);
  std::string output = replaced(rest_of_output.empty() ? answer : rest_of_output, index, given);
  bool reply = given == "YES" || given == "NO" || given == "yes" || given == "no";
  std::string expected = reply ? in_quotes(answer.substr(at, end_of_token(answer, at) - at)) : "YES or NO";
  std::string comment = "token " + std::to_string(index);
  comment += " (output " + place(output, at) + "; answer " + place(answer, at) + "): expected ";
  comment += expected + ", found " + in_quotes(given);
  return {std::move(name), output, answer, reply ? 1 : 2, comment};
}

// Both files hold `word` as token `index`: the answer's fault.
Row bad_answer(std::string name, const std::string& text, std::size_t index, const std::string& word,
               const std::string& shown) {
  std::string both = replaced(text, index, word);
  std::string comment = "token " + std::to_string(index);
  comment += " (answer " + place(both, start_of_token(both, index)) + "): expected YES or NO, found ";
  comment += in_quotes(shown);
  return {std::move(name), both, both, 5, comment};
}

std::vector<Row> rows() {
  const std::string text = replies(3 * READ_BUFFER);
  // Deep in the second read buffer, mid-way through a 128-byte group.
  const std::size_t deep = token_at(text, READ_BUFFER + 40 * 128 + 64);
  // The tokens that the first buffer's end and a group's edge cut.
  const std::size_t at_buffer_end = token_at(text, READ_BUFFER - 1 - (is_blank(text[READ_BUFFER - 1]) ? 1 : 0));
  std::size_t group_edge = 2 * READ_BUFFER + 128 * 7;
  while (is_blank(text[group_edge]) || is_blank(text[group_edge - 1])) group_edge += 128;
  const std::size_t across_group = token_at(text, group_edge);

  std::vector<Row> table;
  table.push_back({"identical", text, text, 0, ""});
  table.push_back({"identical_crlf", replies(3 * READ_BUFFER, "\r\n"), replies(3 * READ_BUFFER, "\r\n"), 0, ""});
  table.push_back({"identical_tabs", replies(3 * READ_BUFFER, "\n", "\t"), replies(3 * READ_BUFFER, "\n", "\t"), 0, ""});
  std::string deep_word = text.substr(start_of_token(text, deep), 3) == "YES" ? "yEs" : "nO";
  table.push_back({"other_case_deep", replaced(text, deep, deep_word), text, 0, ""});
  std::string lower = text;
  for (char& byte : lower) byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
  table.push_back({"all_lower_case", lower, text, 0, ""});
  std::string crlf;
  for (char byte : text) crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
  table.push_back({"lf_against_crlf", text, crlf, 0, ""});
  table.push_back({"crlf_against_lf", crlf, text, 0, ""});
  auto other_reply = [&](std::size_t index) {
    return text.substr(start_of_token(text, index), 2) == "NO" ? std::string("YES") : std::string("NO");
  };
  table.push_back(differing("differs_mid_group", text, deep, other_reply(deep)));
  table.push_back(differing("differs_across_buffer_end", text, at_buffer_end, other_reply(at_buffer_end)));
  table.push_back(differing("differs_across_group_edge", text, across_group, other_reply(across_group)));
  table.push_back(differing("output_word_deep", text, deep, "YESX"));
  // An output in lower case throughout, with one reply wrong or no reply.
  std::string lower_reply = other_reply(deep) == "YES" ? "yes" : "no";
  table.push_back(differing("lower_case_differs_deep", text, deep, lower_reply, lower));
  table.push_back(differing("lower_case_word_deep", text, deep, "yesx", lower));
  table.push_back(differing("lower_case_differs_across_buffer_end", text, at_buffer_end,
                            other_reply(at_buffer_end) == "YES" ? "yes" : "no", lower));
  // A Ctrl-Z ends a file for the reader: in both, the rest goes unread; in
  // one of them, that one ends early.
  std::string ctrl_z = text;
  ctrl_z.insert(start_of_token(text, deep), "\x1a");
  table.push_back({"ctrl_z_deep_in_both", ctrl_z, ctrl_z, 0, ""});
  table.push_back({"ctrl_z_deep_in_the_answer", text, ctrl_z, 2, ""});
  table.push_back({"ctrl_z_deep_in_the_output", ctrl_z, text, 1, ""});
  table.push_back({"ctrl_z_deep_in_the_lower_case_output", replaced(lower, deep, "\x1a"), text, 1, ""});
  table.push_back(bad_answer("answer_word_deep", text, deep, "MAYBE", "MAYBE"));
  table.push_back(bad_answer("answer_yesno_deep", text, deep, "YESNO", "YESNO"));
  table.push_back(bad_answer("answer_ye_deep", text, deep, "YE", "YE"));
  table.push_back(bad_answer("answer_noo_deep", text, deep, "NOO", "NOO"));
  table.push_back(bad_answer("answer_nul_deep", text, deep, std::string("YES\0", 4), "YES\\x00"));
  table.push_back(bad_answer("answer_word_across_buffer_end", text, at_buffer_end, "NOPE", "NOPE"));
  // A word longer than an excerpt, cut by the buffer's end: 32 bytes shown.
  std::string long_word(40, 'Y'), shown = std::string(32, 'Y') + "...";
  table.push_back(bad_answer("answer_long_word_across_buffer_end", text, at_buffer_end, long_word, shown));
  Row long_output = differing("output_long_word_across_buffer_end", text, at_buffer_end, long_word);
  long_output.comment.replace(long_output.comment.rfind(in_quotes(long_word)), long_word.size() + 2, in_quotes(shown));
  table.push_back(long_output);
  return table;
}


class YesNoOnEveryPath : public ::testing::TestWithParam<std::tuple<checker::testing::ScanPathChoice, Row>> {};

TEST_P(YesNoOnEveryPath, GivesTheVerdict) {
  const auto& [path, row] = GetParam();
  TemporaryDirectory directory;
  RunOptions options;
  options.arguments = {directory.write("input", ""), directory.write("output", row.output),
                       directory.write("answer", row.answer)};
  unsetenv("CHECKER_SCAN_PATH");
  options.extra_environment = {"CHECKER_SCAN_PATH=" + path.name};
  RunResult run = checker::testing::run_program(YES_NO_BINARY, options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, row.exit_code) << run.stderr_bytes;
  if (!row.comment.empty()) {
    EXPECT_NE(run.stderr_bytes.find(row.comment), std::string::npos) << run.stderr_bytes;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, YesNoOnEveryPath,
                         ::testing::Combine(::testing::ValuesIn(checker::testing::scan_path_choices()), ::testing::ValuesIn(rows())),
                         [](const ::testing::TestParamInfo<YesNoOnEveryPath::ParamType>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
