// A checker whose verdict is dictated by its input file, for testing what
// the library does around a checker's body. The input's first line is
//   MODE CODE COMMENT
// MODE "finish" ends at once with CODE (a decimal from -128 to 127) and
// COMMENT, the rest of the line after one space; "read-output" reads the
// output's first line first; "return" returns without a verdict; "throw"
// throws; "output-comment" gives the output file's bytes, all of them, as
// the comment; "stdout" prints COMMENT on standard output through the C
// library, buffered, before finishing; "stdout-now" prints it and flushes
// it at once; "score EARNED OUT_OF COMMENT" ends with finish_with_score in
// points, "fraction EARNED OUT_OF COMMENT" and "pass-fail EARNED OUT_OF
// COMMENT" the same in the other two units; there a COMMENT
// "JUDGES|CONTESTANT" is the two audiences' texts (Comments), and "two CODE
// JUDGES|CONTESTANT" finishes with them. An empty input ends as a wrong
// answer with "no instructions".

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "checker/checker.h"

namespace {

checker::ResultCode code_from(const checker::ShortString& token) {
  int value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size() || value < -128 || value > 127)
    checker::finish(checker::ResultCode::fail, "probe: bad code");
  return static_cast<checker::ResultCode>(static_cast<std::int8_t>(value));
}

std::int64_t number_from(const checker::ShortString& token) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size())
    checker::finish(checker::ResultCode::fail, "probe: bad number");
  return value;
}

// "JUDGES|CONTESTANT" as the two texts; nullopt without a '|'.
std::optional<checker::Comments> two_texts(const checker::ShortString& line) {
  std::string_view text = line.view();
  std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  return checker::Comments{text.substr(0, bar), text.substr(bar + 1)};
}

}  // namespace

void checker::check() {
  ShortString mode = input_file.read_token(BLANKS, BLANKS);
  if (mode.empty()) finish(ResultCode::wrong_answer, "no instructions");
  if (mode == "return") return;
  if (mode == "throw") throw std::runtime_error("probe");
  if (mode == "score" || mode == "fraction" || mode == "pass-fail") {
    std::int64_t earned = number_from(input_file.read_token(BLANKS, BLANKS));
    std::int64_t out_of = number_from(input_file.read_token(BLANKS, BLANKS));
    if (!input_file.at_end() && input_file.current_char() == ' ') input_file.next_char();
    ScoreUnit unit = mode == "score"      ? ScoreUnit::points
                     : mode == "fraction" ? ScoreUnit::fraction
                                          : ScoreUnit::pass_fail;
    static ShortString comment;
    comment = input_file.read_line();
    if (std::optional<Comments> both = two_texts(comment)) finish_with_score({earned, out_of, unit}, *both);
    finish_with_score({earned, out_of, unit}, comment);
  }
  ResultCode code = code_from(input_file.read_token(BLANKS, BLANKS));
  if (!input_file.at_end() && input_file.current_char() == ' ') input_file.next_char();
  ShortString comment = input_file.read_line();
  if (mode == "output-comment") {
    std::string bytes;
    while (!output_file.at_end()) bytes.push_back(static_cast<char>(output_file.next_char()));
    finish(code, bytes);
  }
  if (mode == "two") {
    static ShortString both;
    both = comment;
    std::optional<Comments> texts = two_texts(both);
    if (!texts) finish(ResultCode::fail, "probe: no |");
    finish(code, *texts);
  }
  bool prints = mode == "stdout" || mode == "stdout-now";
  if (prints) std::printf("%.*s", static_cast<int>(comment.size()), comment.data());
  if (mode == "stdout-now") std::fflush(stdout);
  if (mode == "read-output") output_file.read_line();
  else if (!prints && mode != "finish") finish(ResultCode::fail, "probe: bad mode");
  finish(code, comment);
}
