// The native protocol as a judge reads it: the exit code, the console line
// (standard error, code page 866 with LC_ALL=C on a pipe) and the three-line
// result file. Each case runs twice, once without and once with a result file.

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "checker/encoding.h"
#include "process.h"
#include "protocol.h"

namespace checker::cases {

namespace {

// What the native protocol shows for a verdict: the result code and the
// description, in UTF-8.
struct NativeVerdict {
  int code;
  std::string description;
};

NativeVerdict native_verdict_of(const Expectation& expected) {
  switch (expected.verdict) {
    case Verdict::ok: return {0, "ok"};
    case Verdict::wrong_answer: return {1, "WA Неверный ответ"};
    case Verdict::wrong_format: return {2, "PE Неверный формат вывода"};
    case Verdict::fail: return {5, "ОШИБКА"};
    case Verdict::partial:
      if (!expected.points) return {6, "PC Частично верный ответ"};
      return {6 + *expected.points, "PC" + std::to_string(*expected.points) + " Частично верный ответ"};
  }
  return {5, "ОШИБКА"};
}

std::string utf8_of(std::string_view cp866_bytes) {
  std::string text;
  append_cp866_as_utf8(cp866_bytes, text);
  return text;
}

// Compares the comment the checker gave with the case's; adds a difference
// when they disagree.
void compare_comment(const Expectation& expected, const std::string& comment,
                     const std::string& where, std::vector<std::string>& differences) {
  if (expected.comment && comment != *expected.comment)
    differences.push_back(where + ": comment " + shown(comment) + ", expected " +
                          shown(*expected.comment));
  if (expected.comment_prefix && comment.rfind(*expected.comment_prefix, 0) != 0)
    differences.push_back(where + ": comment " + shown(comment) + ", expected it to start with " +
                          shown(*expected.comment_prefix));
}

std::string how_it_ended(const testing::RunResult& run) {
  if (run.signal != 0) return "killed by signal " + std::to_string(run.signal);
  return "exit code " + std::to_string(run.exit_code);
}

// Splits the console line `description + " " + comment + " \r\n"`; nullopt
// when it is not of that shape.
std::optional<std::string> comment_of_console_line(const std::string& line,
                                                   const std::string& description) {
  const std::string head = description + " ";
  const std::string tail = " \r\n";
  if (line.size() < head.size() + tail.size() || line.rfind(head, 0) != 0 ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return std::nullopt;
  return line.substr(head.size(), line.size() - head.size() - tail.size());
}

// A fresh directory of its own for one run, removed with what it holds.
class RunDirectory {
 public:
  RunDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "checker-case-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~RunDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  /// Empty when the directory could not be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Copies the case's judged files into `directory`, so that a checker that
// writes where it should not (a result file named like a judged one) cannot
// change the case. A directory stands for itself, empty; a symbolic link is
// copied as a link. False when a copy fails.
bool copy_judged_files(const Case& test, const std::filesystem::path& directory) {
  std::error_code error;
  for (const char* name : {"input", "output", "answer"}) {
    std::filesystem::path source = test.directory / name;
    std::filesystem::file_status status = std::filesystem::symlink_status(source, error);
    if (error || !std::filesystem::exists(status)) continue;
    if (std::filesystem::is_symlink(status))
      std::filesystem::copy_symlink(source, directory / name, error);
    else if (std::filesystem::is_directory(status))
      std::filesystem::create_directory(directory / name, error);
    else
      std::filesystem::copy_file(source, directory / name, error);
    if (error) return false;
  }
  return true;
}

// Runs the checker with the case's options and the three judged files by
// their short names, in a copy of the case; `with_result_file` adds the
// result file `result` beside them. nullopt when the copy cannot be made.
std::optional<testing::RunResult> run_on_copy(const Case& test, const std::string& checker,
                                              bool with_result_file,
                                              std::optional<std::string>& result) {
  RunDirectory directory;
  if (directory.path().empty() || !copy_judged_files(test, directory.path())) return std::nullopt;
  testing::RunOptions options;
  options.arguments = test.arguments;
  for (const char* name : {"input", "output", "answer"}) options.arguments.push_back(name);
  if (with_result_file) options.arguments.push_back("result");
  // The file names in the messages are the ones on the command line, so the
  // checker runs inside the directory and gets the short names.
  std::string where = directory.path().string();
  options.in_child = [where] {
    if (chdir(where.c_str()) != 0) _exit(126);
  };
  testing::RunResult run = testing::run_program(checker, options);
  if (with_result_file) result = testing::read_file((directory.path() / "result").string());
  return run;
}

void check_console_run(const Case& test, const std::string& checker,
                       std::vector<std::string>& differences) {
  const std::string where = "native, verdict on the console";
  NativeVerdict verdict = native_verdict_of(test.expected);
  std::optional<std::string> no_result;
  std::optional<testing::RunResult> copied = run_on_copy(test, checker, false, no_result);
  if (!copied) {
    differences.push_back(where + ": cannot copy the case into a temporary directory");
    return;
  }
  const testing::RunResult& run = *copied;
  int exit_code = verdict.code & 0xFF;
  if (run.signal != 0 || run.exit_code != exit_code)
    differences.push_back(where + ": " + how_it_ended(run) + ", expected exit code " +
                          std::to_string(exit_code));
  std::string console = utf8_of(run.stderr_bytes);
  std::optional<std::string> comment = comment_of_console_line(console, verdict.description);
  if (!comment) {
    differences.push_back(where + ": console " + shown(console) + ", expected " +
                          shown(verdict.description + " <comment> \r\n"));
    return;
  }
  compare_comment(test.expected, *comment, where, differences);
}

void check_result_file_run(const Case& test, const std::string& checker,
                           std::vector<std::string>& differences) {
  const std::string where = "native, verdict in a result file";
  NativeVerdict verdict = native_verdict_of(test.expected);
  std::optional<std::string> result;
  std::optional<testing::RunResult> copied = run_on_copy(test, checker, true, result);
  if (!copied) {
    differences.push_back(where + ": cannot copy the case into a temporary directory");
    return;
  }
  const testing::RunResult& run = *copied;

  if (test.expected.verdict == Verdict::fail) {
    // A failure never goes to the result file: the console and exit 5 tell it.
    if (run.signal != 0 || run.exit_code != 5)
      differences.push_back(where + ": " + how_it_ended(run) + ", expected exit code 5");
    if (result) differences.push_back(where + ": a result file was written for a failure");
    std::string console = utf8_of(run.stderr_bytes);
    std::optional<std::string> comment = comment_of_console_line(console, verdict.description);
    if (!comment)
      differences.push_back(where + ": console " + shown(console) + ", expected " +
                            shown(verdict.description + " <comment> \r\n"));
    else
      compare_comment(test.expected, *comment, where, differences);
    return;
  }
  if (run.signal != 0 || run.exit_code != 0)
    differences.push_back(where + ": " + how_it_ended(run) + ", expected exit code 0");
  if (!run.stderr_bytes.empty())
    differences.push_back(where + ": console " + shown(utf8_of(run.stderr_bytes)) +
                          ", expected nothing");
  if (!result) {
    differences.push_back(where + ": no result file");
    return;
  }
  const std::string head = ".Result Number = " + std::to_string(verdict.code) +
                           "\r\n.Result Description = " + verdict.description +
                           "\r\n.Check Comments = ";
  std::string text = utf8_of(*result);
  if (text.rfind(head, 0) != 0 || text.size() < head.size() + 2 ||
      text.compare(text.size() - 2, 2, "\r\n") != 0 ||
      text.find("\r\n", head.size()) != text.size() - 2) {
    differences.push_back(where + ": result file " + shown(text) + ", expected " +
                          shown(head + "<comment>\r\n"));
    return;
  }
  compare_comment(test.expected, text.substr(head.size(), text.size() - head.size() - 2), where,
                  differences);
}

// The verdict and points whose description starts the console line
// `console` (UTF-8), and the description; nullopt when none does.
std::optional<std::pair<Expectation, std::string>> verdict_of_console_line(const std::string& console) {
  for (Verdict verdict : {Verdict::ok, Verdict::wrong_answer, Verdict::wrong_format, Verdict::fail}) {
    Expectation expectation;
    expectation.verdict = verdict;
    std::string description = native_verdict_of(expectation).description;
    if (console.starts_with(description + " ")) return std::pair{expectation, description};
  }
  // "PC", the points figure when there is one, " Частично верный ответ".
  const std::string partial = " Частично верный ответ";
  if (!console.starts_with("PC")) return std::nullopt;
  std::size_t figure_end = console.find(' ');
  if (figure_end == std::string::npos || console.compare(figure_end, partial.size(), partial) != 0)
    return std::nullopt;
  Expectation expectation;
  expectation.verdict = Verdict::partial;
  std::string figure = console.substr(2, figure_end - 2);
  if (!figure.empty()) {
    int points = 0;
    auto [end, failed] = std::from_chars(figure.data(), figure.data() + figure.size(), points);
    if (failed != std::errc() || end != figure.data() + figure.size() || points == 0) return std::nullopt;
    expectation.points = points;
  }
  return std::pair{expectation, console.substr(0, figure_end + partial.size())};
}

}  // namespace

std::optional<Expectation> expectation_of_native_run(const Case& test, const std::string& checker,
                                                     std::string& error) {
  std::optional<std::string> no_result;
  std::optional<testing::RunResult> copied = run_on_copy(test, checker, false, no_result);
  if (!copied) {
    error = "cannot copy the case into a temporary directory";
    return std::nullopt;
  }
  const testing::RunResult& run = *copied;
  if (run.signal != 0) {
    error = how_it_ended(run);
    return std::nullopt;
  }
  std::string console = utf8_of(run.stderr_bytes);
  std::optional<std::pair<Expectation, std::string>> verdict = verdict_of_console_line(console);
  if (!verdict) {
    error = how_it_ended(run) + ", console " + shown(console) + ", which starts with no verdict's description";
    return std::nullopt;
  }
  auto& [expectation, description] = *verdict;
  int exit_code = native_verdict_of(expectation).code & 0xFF;
  if (run.exit_code != exit_code) {
    error = how_it_ended(run) + " with the console " + shown(console) + ", which means exit code " +
            std::to_string(exit_code);
    return std::nullopt;
  }
  // The console line is the description, then " comment \r\n" cut to 255
  // bytes: a line without its end shows the comment's first 253 bytes.
  std::optional<std::string> comment = comment_of_console_line(console, description);
  if (comment) {
    expectation.comment = *comment;
  } else {
    // Each character of a description is one byte in code page 866.
    std::size_t head = 0;
    for (unsigned char byte : description) head += (byte & 0xC0) != 0x80;
    std::string rest = run.stderr_bytes.substr(head);
    if (rest.size() != 255 || rest.front() != ' ') {
      error = "console " + shown(console) + " is no verdict's line";
      return std::nullopt;
    }
    expectation.comment_prefix = utf8_of(rest.substr(1, 253));
  }
  // A line of `expected` holds no line end: a comment of several lines is
  // expected by its first.
  std::optional<std::string>& text = expectation.comment ? expectation.comment : expectation.comment_prefix;
  std::size_t line_end = text->find_first_of("\r\n");
  if (line_end != std::string::npos) {
    expectation.comment_prefix = text->substr(0, line_end);
    expectation.comment.reset();
  }
  return expectation;
}

std::vector<std::string> run_native(const Case& test, const CheckerProgram& checker) {
  std::vector<std::string> differences;
  check_console_run(test, checker.path, differences);
  check_result_file_run(test, checker.path, differences);
  return differences;
}

}  // namespace checker::cases
