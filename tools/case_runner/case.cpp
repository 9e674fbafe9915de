/*
 * Turns a case directory into a Case and writes a verdict back into its `expected`. read_case
 * first lets read_case_files load `args`, then hands the lines of `expected` to
 * read_expectation_line and last checks the rules that span several lines. write_expectation works
 * on the text of the file rather than on a parsed Expectation, so lines it does not own survive.
 * Failures travel as a false or empty result with the reason in `error`.
 */
#include "case.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace checker::cases {

namespace {

// Searched by name when reading and by value when writing, so a verdict written here reads back as
// the same one. A new Verdict needs a row, or name_of gives "?" for it.
constexpr std::pair<Verdict, const char*> VERDICT_NAMES[] = {
    {Verdict::ok, "ok"},
    {Verdict::wrong_answer, "wrong_answer"},
    {Verdict::wrong_format, "wrong_format"},
    {Verdict::partial, "partial"},
    {Verdict::fail, "fail"},
};

std::optional<std::string> contents_of(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream contents;
  contents << stream.rdbuf();
  // An empty file gives an empty string, not nullopt: copying no characters sets failbit on
  // `contents` alone, and only `stream` is tested.
  if (stream.bad()) return std::nullopt;
  return contents.str();
}

// The lines of `text` without their ends (LF or CR LF); a final line end
// starts no further line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With "a\r\n\nb" this gives "a", "" and "b": inner blank lines are kept, so that read_case can
  // count lines for its messages.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

template <typename Number>
bool parse_whole(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be reached: "12x"
  // and "1 " fail, as do a leading "+" or space and a number too large for the type.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parse_verdict(std::string_view text, Verdict& verdict) {
  for (auto [value, name] : VERDICT_NAMES)
    if (text == name) {
      verdict = value;
      return true;
    }
  return false;
}

// Splits at the first slash: "3/4" gives 3 and 4, while "3/4/5" fails because "4/5" is no whole
// number. A numerator of 0 passes.
bool parse_score(std::string_view text, Score& score) {
  std::size_t slash = text.find('/');
  return slash != std::string_view::npos && parse_whole(text.substr(0, slash), score.numerator) &&
         parse_whole(text.substr(slash + 1), score.denominator) && score.denominator > 0 &&
         score.numerator >= 0 && score.numerator <= score.denominator;
}

// Reads one `key value` line into `expected`; false with `error` set when
// the key is unknown, given twice or its value malformed.
bool read_expectation_line(const std::string& line, Expectation& expected, bool& has_verdict,
                           std::string& error) {
  std::size_t space = line.find(' ');
  // Without a space, npos makes the whole line the key and the value is empty, so a bare "comment"
  // expects an empty comment. Only the first space splits; later ones belong to the value.
  std::string key = line.substr(0, space);
  std::string value = space == std::string::npos ? "" : line.substr(space + 1);
  auto twice = [&](bool given) {
    if (given) error = "\"" + key + "\" given twice";
    return given;
  };
  if (key == "verdict") {
    if (twice(has_verdict)) return false;
    has_verdict = parse_verdict(value, expected.verdict);
    if (!has_verdict) error = "unknown verdict \"" + value + "\"";
    return has_verdict;
  }
  if (key == "points") {
    int points = 0;
    if (twice(expected.points.has_value())) return false;
    if (!parse_whole(value, points)) error = "points must be a whole number, not \"" + value + "\"";
    expected.points = points;
    // Success is read from `error`, which must therefore be empty on entry.
    return error.empty();
  }
  if (key == "score") {
    Score score;
    if (twice(expected.score.has_value())) return false;
    if (!parse_score(value, score)) error = "score must be K/N with 0 <= K <= N, N > 0, not \"" + value + "\"";
    expected.score = score;
    return error.empty();
  }
  if (key == "contestant") {
    if (twice(expected.contestant.has_value())) return false;
    expected.contestant = value;
    return true;
  }
  if (key == "score-unit") {
    if (value == "points") expected.score_unit = ScoreUnit::points;
    else if (value == "fraction") expected.score_unit = ScoreUnit::fraction;
    else if (value == "pass-fail") expected.score_unit = ScoreUnit::pass_fail;
    else error = "score-unit must be points, fraction or pass-fail, not \"" + value + "\"";
    return error.empty();
  }
  if (key == "comment" || key == "comment-prefix") {
    if (expected.comment || expected.comment_prefix) {
      error = "only one of \"comment\" and \"comment-prefix\" may be given, once";
      return false;
    }
    (key == "comment" ? expected.comment : expected.comment_prefix) = value;
    return true;
  }
  if (key == "protocols") {
    if (twice(!expected.protocols.empty())) return false;
    std::size_t start = 0;
    // The test is <= so that an empty value or a trailing space yields an empty name and is
    // rejected. For "native icpc" `start` goes 0, 7, 12, and the loop ends past the size of 11.
    while (start <= value.size()) {
      std::size_t end = value.find(' ', start);
      if (end == std::string::npos) end = value.size();
      std::string name = value.substr(start, end - start);
      if (name != "native" && name != "icpc" && name != "cms" && name != "ejudge") {
        error = "protocols must name native, icpc, cms or ejudge, not \"" + name + "\"";
        return false;
      }
      expected.protocols.push_back(name);
      start = end + 1;
    }
    return true;
  }
  error = "unknown key \"" + key + "\"";
  return false;
}

}  // namespace

const char* name_of(Verdict verdict) {
  for (auto [value, name] : VERDICT_NAMES)
    if (value == verdict) return name;
  return "?";
}

std::optional<Case> read_case_files(const std::filesystem::path& directory, std::string& error) {
  Case result;
  std::error_code ignored;
  result.directory = std::filesystem::absolute(directory, ignored);
  std::filesystem::path arguments = directory / "args";
  if (std::filesystem::exists(arguments, ignored)) {
    std::optional<std::string> words = contents_of(arguments);
    if (!words) {
      error = "cannot read " + arguments.string();
      return std::nullopt;
    }
    result.arguments = lines_of(*words);
  }
  return result;
}

std::optional<Case> read_case(const std::filesystem::path& directory, std::string& error) {
  std::optional<Case> files = read_case_files(directory, error);
  if (!files) return std::nullopt;
  Case result = std::move(*files);
  std::optional<std::string> expected = contents_of(directory / "expected");
  if (!expected) {
    error = "cannot read " + (directory / "expected").string();
    return std::nullopt;
  }
  // The verdict in a new Expectation is already fail, so only this flag tells a missing verdict
  // line from "verdict fail".
  bool has_verdict = false;
  int line_number = 0;
  for (const std::string& line : lines_of(*expected)) {
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    if (!read_expectation_line(line, result.expected, has_verdict, error)) {
      error = "expected, line " + std::to_string(line_number) + ": " + error;
      return std::nullopt;
    }
  }
  if (!has_verdict) {
    error = "expected: no \"verdict\" line";
    return std::nullopt;
  }
  // Checked after the loop, so that "points" may stand before or after "verdict".
  if (result.expected.points && result.expected.verdict != Verdict::partial) {
    error = "expected: \"points\" needs \"verdict partial\"";
    return std::nullopt;
  }
  return result;
}

bool write_expectation(const Case& test, const Expectation& expectation, std::string& error) {
  const std::filesystem::path path = test.directory / "expected";
  std::string block = std::string("verdict ") + name_of(expectation.verdict) + "\n";
  if (expectation.points) block += "points " + std::to_string(*expectation.points) + "\n";
  for (const auto& [key, value] : {std::pair{"comment", &expectation.comment},
                                   std::pair{"comment-prefix", &expectation.comment_prefix}}) {
    if (!*value) continue;
    // A line end inside the value would be read back as the start of a further line.
    if (value->value().find_first_of("\r\n") != std::string::npos) {
      error = "the comment holds a line end, which \"expected\" cannot hold";
      return false;
    }
    block += std::string(key) + (value->value().empty() ? "" : " " + value->value()) + "\n";
  }
  // The new lines stand where the earlier verdict's lines stood; every
  // other line keeps its place.
  std::string text;
  // True once the new lines are in. The first replaced line becomes the whole block and later ones
  // vanish: "# note", "verdict ok", "score 1/2", "comment x" become "# note", the block, "score
  // 1/2".
  bool placed = false;
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    std::optional<std::string> earlier = contents_of(path);
    if (!earlier) {
      error = "cannot read " + path.string();
      return false;
    }
    for (const std::string& line : lines_of(*earlier)) {
      std::string key = line.substr(0, line.find(' '));
      bool shown_by_run = key == "verdict" || key == "points" || key == "comment" || key == "comment-prefix";
      if (!shown_by_run) {
        text += line + "\n";
      } else if (!placed) {
        text += block;
        placed = true;
      }
    }
  }
  // Reached without a placed block when there is no earlier file, or none of its lines was to be
  // replaced: the block then goes last.
  if (!placed) text += block;

  // In the same directory as `expected`, so that the rename need not cross file systems.
  const std::filesystem::path fresh = test.directory / ".expected.new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then is seen by the test below, while
    // the earlier file is still untouched.
    out.close();
    if (!out) {
      std::filesystem::remove(fresh, ignored);
      error = "cannot write " + fresh.string();
      return false;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(fresh, path, renamed);
  if (renamed) {
    std::filesystem::remove(fresh, ignored);
    error = "cannot replace " + path.string() + ": " + renamed.message();
    return false;
  }
  return true;
}

}  // namespace checker::cases
