// The first_line binary run as a judge runs it: three files in, exit code,
// console bytes and result file out, one table row per case. Every row runs
// once on each byte-scan path this CPU has.
//
// Each run happens in a fresh directory holding input.txt, output.txt and
// answer.txt (a row may leave any of them out), so the file names in the
// messages are exactly the ones on the command line.
//
// CHECKER_TEST_WRAPPER, when set, is a space-separated command prefix (for
// instance "valgrind -q --error-exitcode=99") that every run goes through.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "checker/scan_path.h"
#include "process.h"
#include "scan_paths.h"
#include "verdict_texts.h"

namespace {

using namespace std::string_literals;
using checker::testing::ScanPathChoice;
using checker::testing::cp866_of;
using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;
namespace texts = checker::testing::texts;

// Whether a row names a result file, and whether one is there before the run.
enum class ResultFile { not_named, named, named_over_old };

constexpr ResultFile CONSOLE = ResultFile::not_named;
constexpr ResultFile RESULT = ResultFile::named;
constexpr ResultFile OVER_OLD = ResultFile::named_over_old;
constexpr std::nullopt_t MISSING = std::nullopt;
constexpr std::nullopt_t NO_RESULT_FILE = std::nullopt;

// What a result file from an earlier run holds: longer than any verdict, so
// a new one written without truncating would leave part of it behind.
const std::string OLD_RESULT = std::string(400, '#') + "\r\n";

// Expected texts, in UTF-8 (from the shared verdict texts); compared after
// conversion to code page 866.
std::string console_line_utf8(const char* description, const std::string& comment) {
  return std::string(description) + " " + comment + " \r\n";
}
const std::string OK = console_line_utf8(texts::ACCEPTED, "");
const std::string WRONG_ANSWER = console_line_utf8(texts::WRONG_ANSWER, "");
const std::string EXTRA_OUTPUT = console_line_utf8(texts::WRONG_FORMAT, texts::EXTRA_OUTPUT);
const std::string OUTPUT_TOO_LONG = console_line_utf8(texts::WRONG_FORMAT, texts::LINE_TOO_LONG);
const std::string ANSWER_TOO_LONG =
    console_line_utf8(texts::FAILURE, std::string(texts::LINE_TOO_LONG) + " (answer.txt)");
const std::string OUTPUT_MISSING =
    console_line_utf8(texts::WRONG_FORMAT, std::string(texts::FILE_MISSING) + "output.txt");
const std::string USAGE = console_line_utf8(
    texts::FAILURE, std::string(texts::USAGE) + "\r\nfirst_line" + texts::USAGE_ARGUMENTS);

struct Case {
  std::string name;
  std::optional<std::string> answer;   // answer.txt; MISSING: no such file
  std::optional<std::string> output;   // output.txt; MISSING: no such file
  ResultFile result_file;              // result.txt as the fourth argument
  int exit_code;
  std::string console;                 // UTF-8
  std::optional<std::string> result;   // result.txt afterwards, UTF-8
  std::optional<std::string> input = "3 4\r\n";
  // The command line instead of the three or four file names.
  std::optional<std::vector<std::string>> arguments = std::nullopt;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

std::string line_of(std::size_t length) { return std::string(length, '7'); }

// Runs of blanks mixing all four of them.
std::string blanks_of(std::size_t length) {
  static const std::string CYCLE = " \t\r\n";
  std::string blanks;
  for (std::size_t i = 0; i < length; ++i) blanks += CYCLE[i % CYCLE.size()];
  return blanks;
}

std::vector<Case> rule_cases() {
  return {
      // name, answer, output, result file, exit, console, result file afterwards
      {"equal", "42\r\n", "42\r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"output_without_line_break", "42\r\n", "42", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"answer_without_line_break", "42", "42\r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"trailing_space_in_output", "42\r\n", "42 \r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"leading_space_in_output", "42\r\n", " 42\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"leading_tab_in_output", "42\r\n", "\t42\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"same_blanks_around", " \t42 \r\n", " \t42 \r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"case_differs", "Yes\r\n", "YES\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"output_is_a_prefix", "42\r\n", "4\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"output_extends_answer", "4\r\n", "42\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"blank_lines_after", "42\r\n", "42\r\n\r\n   \r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"tabs_cr_lf_after", "42\r\n", "42\r\n\t \r\r\n\n\t", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"second_line_43", "42\r\n", "42\r\n43\r\n", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"letter_after_blank_lines", "42\r\n", "42\r\n\r\n \t\r\nx", CONSOLE, 2, EXTRA_OUTPUT,
       NO_RESULT_FILE},
      {"form_feed_after", "42\r\n", "42\r\n\f", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"vertical_tab_after", "42\r\n", "42\r\n\v\r\n", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"nul_after", "42\r\n", "42\r\n\0"s, CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"lf_cr_ends_one_line", "42\r\n", "42\n\r", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"lf_cr_then_line", "42\r\n", "42\n\r43", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"lone_cr_ends_line", "42\r\n", "42\r43", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"lone_lf_ends_line", "42\r\n", "42\n43", CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE},
      {"ctrl_z_after_line", "42\r\n", "42\x1a" "junk\r\n43\r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"ctrl_z_inside_line", "42\r\n", "4\x1a" "2\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"ctrl_z_inside_answer", "4\x1a" "2\r\n", "4\r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"ctrl_z_first_in_output", "\r\n", "\x1a" "42", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"answer_has_second_line", "42\r\n7\r\n", "42", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"empty_answer_empty_output", "", "", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"empty_answer_blank_output", "", "\r\n \r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"empty_output", "42\r\n", "", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"missing_answer_empty_output", MISSING, "", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"missing_answer_output_42", MISSING, "42\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"missing_input", "42\r\n", "42\r\n", CONSOLE, 0, OK, NO_RESULT_FILE, MISSING},
      {"nul_in_both_lines", "4\0 2\r\n"s, "4\0 2\r\n"s, CONSOLE, 0, OK, NO_RESULT_FILE},
      {"nul_after_equal_part", "4\0 2\r\n"s, "4\0 3\r\n"s, CONSOLE, 1, WRONG_ANSWER,
       NO_RESULT_FILE},
      {"nul_only_in_output", "4\r\n", "4\0\r\n"s, CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
      {"code_page_866_letters", "\xa4\xa0\r\n", "\xa4\xa0\r\n", CONSOLE, 0, OK, NO_RESULT_FILE},
      {"high_bit_differs", "\xe1\r\n", "a\r\n", CONSOLE, 1, WRONG_ANSWER, NO_RESULT_FILE},
  };
}

std::vector<Case> library_cases() {
  return {
      {"missing_output", "42\r\n", MISSING, CONSOLE, 2, OUTPUT_MISSING, NO_RESULT_FILE},
      {"missing_output_and_answer", MISSING, MISSING, CONSOLE, 2, OUTPUT_MISSING, NO_RESULT_FILE},
      {"line_of_255", line_of(255) + "\r\n", line_of(255), CONSOLE, 0, OK, NO_RESULT_FILE},
      {"output_line_of_256", line_of(255) + "\r\n", line_of(256) + "\r\n", CONSOLE, 2,
       OUTPUT_TOO_LONG, NO_RESULT_FILE},
      {"output_line_of_300", "7\r\n", line_of(300), CONSOLE, 2, OUTPUT_TOO_LONG, NO_RESULT_FILE},
      {"long_second_output_line", line_of(255), line_of(255) + "\r\n" + line_of(300), CONSOLE, 2,
       EXTRA_OUTPUT, NO_RESULT_FILE},
      {"answer_line_of_256", line_of(256) + "\r\n", "7\r\n", CONSOLE, 5, ANSWER_TOO_LONG,
       NO_RESULT_FILE},
      {"both_lines_of_256", line_of(256), line_of(256), CONSOLE, 5, ANSWER_TOO_LONG,
       NO_RESULT_FILE},
      {"answer_too_long_output_missing", line_of(256), MISSING, CONSOLE, 2, OUTPUT_MISSING,
       NO_RESULT_FILE},

      // With a result file the console stays empty and the exit code is 0.
      {"result_file_ok", "42\r\n", "42\r\n", OVER_OLD, 0, "",
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"},
      {"result_file_wrong_answer", "42\r\n", "43\r\n", RESULT, 0, "",
       ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n.Check Comments = \r\n"},
      {"result_file_extra_output", "42\r\n", "42\r\n43\r\n", OVER_OLD, 0, "",
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = Лишняя информация в выходном файле\r\n"},
      {"result_file_missing_output", "42\r\n", MISSING, RESULT, 0, "",
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = Отсутствует файл output.txt\r\n"},
      {"result_file_output_too_long", "42\r\n", line_of(256), RESULT, 0, "",
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = Слишком длинная строка во входном файле\r\n"},
      // A failure goes to the console and leaves the result file alone.
      {"result_file_answer_too_long", line_of(256), "42\r\n", RESULT, 5, ANSWER_TOO_LONG,
       NO_RESULT_FILE},
      {"result_file_answer_too_long_over_old", line_of(256), "42\r\n", OVER_OLD, 5,
       ANSWER_TOO_LONG, OLD_RESULT},
      {"result_file_cannot_be_created", "42\r\n", "42\r\n", CONSOLE, 5,
       "ОШИБКА Невозможно создать файл с результатом проверки no_such_directory/result.txt \r\n",
       NO_RESULT_FILE, "3 4\r\n",
       std::vector<std::string>{"input.txt", "output.txt", "answer.txt",
                                "no_such_directory/result.txt"}},

      {"no_arguments", "42\r\n", "42\r\n", CONSOLE, 5, USAGE, NO_RESULT_FILE, "3 4\r\n",
       std::vector<std::string>{}},
      {"two_arguments", "42\r\n", "42\r\n", CONSOLE, 5, USAGE, NO_RESULT_FILE, "3 4\r\n",
       std::vector<std::string>{"input.txt", "output.txt"}},
      {"five_arguments", "42\r\n", "42\r\n", CONSOLE, 5, USAGE, NO_RESULT_FILE, "3 4\r\n",
       std::vector<std::string>{"input.txt", "output.txt", "answer.txt", "result.txt", "x"}},
  };
}

// A stop byte at every offset around the widths a vector scan works in, so
// that a scan which misses one in a partial block shows up.
std::vector<Case> scan_boundary_cases() {
  std::vector<Case> cases;
  for (std::size_t length : {1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 200, 254}) {
    std::string n = std::to_string(length);
    cases.push_back({"cr_after_line_of_" + n, line_of(length), line_of(length) + "\r7", CONSOLE, 2,
                     EXTRA_OUTPUT, NO_RESULT_FILE});
    cases.push_back({"ctrl_z_after_line_of_" + n, line_of(length),
                     line_of(length) + "\x1a" + line_of(300), CONSOLE, 0, OK, NO_RESULT_FILE});
    cases.push_back({"form_feed_after_blanks_of_" + n, "42", "42\n" + blanks_of(length) + "\f",
                     CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE});
    cases.push_back({"ctrl_z_after_blanks_of_" + n, "42",
                     "42\n" + blanks_of(length) + "\x1a" + "x", CONSOLE, 0, OK, NO_RESULT_FILE});
  }
  // Blanks running past the reader's buffer, which holds a mebibyte.
  std::string long_blanks = blanks_of((std::size_t{3} << 20) + 17);
  cases.push_back({"blanks_over_three_mebibytes", "42", "42\n" + long_blanks, CONSOLE, 0, OK,
                   NO_RESULT_FILE});
  cases.push_back({"letter_after_three_mebibytes_of_blanks", "42", "42\n" + long_blanks + "x",
                   CONSOLE, 2, EXTRA_OUTPUT, NO_RESULT_FILE});
  return cases;
}

const std::vector<Case>& all_cases() {
  static const std::vector<Case> cases = [] {
    std::vector<Case> all = rule_cases();
    for (auto* part : {library_cases, scan_boundary_cases}) {
      std::vector<Case> more = part();
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }();
  return cases;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The wrapper's command prefix; empty when none is set.
std::vector<std::string> wrapper() {
  const char* value = std::getenv("CHECKER_TEST_WRAPPER");
  return value == nullptr ? std::vector<std::string>{} : words_of(value);
}

// The executable a command name stands for, found on PATH as a shell would.
std::string executable_of(const std::string& command) {
  if (command.find('/') != std::string::npos) return command;
  const char* path = std::getenv("PATH");
  std::istringstream directories(path == nullptr ? "" : path);
  for (std::string directory; std::getline(directories, directory, ':');) {
    std::string candidate = (directory.empty() ? "." : directory) + "/" + command;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return command;
}

// Runs first_line with `arguments` inside `directory`, through the wrapper
// when one is set.
RunResult run_first_line(const std::string& directory, std::vector<std::string> arguments,
                         const std::vector<std::string>& extra_environment) {
  RunOptions options;
  options.extra_environment = extra_environment;
  const char* where = directory.c_str();
  options.in_child = [where] {
    if (chdir(where) != 0) _exit(126);
  };
  std::vector<std::string> prefix = wrapper();
  if (prefix.empty()) {
    options.arguments = std::move(arguments);
    return checker::testing::run_program(FIRST_LINE_BINARY, options);
  }
  options.argument_zero = prefix[0];
  options.arguments.assign(prefix.begin() + 1, prefix.end());
  options.arguments.push_back(FIRST_LINE_BINARY);
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  return checker::testing::run_program(executable_of(prefix[0]), options);
}

void write_if_present(const TemporaryDirectory& directory, const std::string& name,
                      const std::optional<std::string>& bytes) {
  if (bytes) directory.write(name, *bytes);
}

class FirstLine : public ::testing::TestWithParam<std::tuple<ScanPathChoice, Case>> {};

TEST_P(FirstLine, GivesTheVerdict) {
  const auto& [scan_path, row] = GetParam();

  TemporaryDirectory directory;
  write_if_present(directory, "input.txt", row.input);
  write_if_present(directory, "output.txt", row.output);
  write_if_present(directory, "answer.txt", row.answer);
  if (row.result_file == ResultFile::named_over_old) directory.write("result.txt", OLD_RESULT);
  std::vector<std::string> arguments = {"input.txt", "output.txt", "answer.txt"};
  if (row.result_file != ResultFile::not_named) arguments.push_back("result.txt");

  // Only the row's choice of scan path may reach the program: the first
  // definition in the environment is the one a program sees.
  unsetenv("CHECKER_SCAN_PATH");
  RunResult run = run_first_line(directory.path(), row.arguments.value_or(arguments),
                                 {"CHECKER_SCAN_PATH=" + scan_path.name});

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, row.exit_code);
  EXPECT_EQ(run.stderr_bytes, cp866_of(row.console));
  EXPECT_EQ(run.stdout_bytes, "");
  std::optional<std::string> result = read_file(directory.file("result.txt"));
  if (row.result) {
    EXPECT_EQ(result, cp866_of(*row.result));
  } else {
    EXPECT_EQ(result, std::nullopt) << "no result file was to be written";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstLine, ::testing::Combine(::testing::ValuesIn(checker::testing::scan_path_choices()),
                                         ::testing::ValuesIn(all_cases())),
    [](const ::testing::TestParamInfo<FirstLine::ParamType>& info) {
      return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

// The shipped examples give the verdicts their directories are named after,
// in both reporting modes.
TEST(FirstLineExamples, EachGivesTheVerdictItsDirectoryNames) {
  const std::map<std::string, int> code_of_verdict = {
      {"accepted", 0}, {"wrong_answer", 1}, {"wrong_format", 2}};
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FIRST_LINE_EXAMPLES)) {
    std::string verdict = entry.path().filename();
    SCOPED_TRACE(verdict);
    auto code = code_of_verdict.find(verdict);
    ASSERT_NE(code, code_of_verdict.end()) << "an example named after no verdict";
    ++examples;

    TemporaryDirectory directory;
    std::vector<std::string> arguments;
    for (const char* name : {"input.txt", "output.txt", "answer.txt"})
      arguments.push_back(entry.path() / name);
    RunResult console = run_first_line(directory.path(), arguments, {});
    EXPECT_EQ(console.exit_code, code->second);

    arguments.push_back(directory.file("result.txt"));
    RunResult to_file = run_first_line(directory.path(), arguments, {});
    EXPECT_EQ(to_file.exit_code, 0);
    EXPECT_EQ(to_file.stderr_bytes, "");
    std::optional<std::string> result = read_file(directory.file("result.txt"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->substr(0, result->find('\r')),
              ".Result Number = " + std::to_string(code->second));
  }
  EXPECT_GE(examples, 2);
}

}  // namespace
