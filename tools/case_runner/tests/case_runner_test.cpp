// The case runner run as CTest runs it, on case directories made here and
// checked with first_line: a case the checker meets passes, and every kind
// of difference (exit code, verdict, comment, a result file for a failure)
// is reported on its own line with exit 1; a malformed case is exit 2.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "case_directory.h"
#include "process.h"

namespace {

using checker::testing::run_program;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;

using checker::testing::CaseFiles;

// Runs the runner on the case `files` with `checker`, the runner's options
// `before` first.
RunResult run_case(const CaseFiles& files, const std::string& checker = FIRST_LINE_BINARY,
                   std::vector<std::string> before = {}) {
  TemporaryDirectory directory;
  checker::testing::write_case(directory.path(), files);
  RunOptions options;
  options.arguments = std::move(before);
  options.arguments.push_back(checker);
  options.arguments.push_back(directory.path());
  return run_program(CASE_RUNNER_BINARY, options);
}

struct PassingCase {
  const char* name;
  CaseFiles files;
};

TEST(CaseRunner, PassesCasesTheCheckerMeets) {
  const PassingCase cases[] = {
      {"ok, comment empty", {"verdict ok\ncomment\n"}},
      {"ok, comment not checked", {"verdict ok\n"}},
      {"wrong answer", {"verdict wrong_answer\ncomment\n", "", "41\n"}},
      {"extra output, CR LF lines, comment exact",
       {"verdict wrong_format\r\ncomment Лишняя информация в выходном файле\r\n", "", "42\nx\n"}},
      {"comment prefix and a remark line", {"# the second line is not blank\nverdict wrong_format\ncomment-prefix Лишняя\n", "", "42\nx\n"}},
      {"missing answer file reads as empty", {"verdict wrong_answer\n", "", "1\n", std::nullopt}},
  };
  for (const PassingCase& row : cases) {
    RunResult run = run_case(row.files);
    EXPECT_EQ(run.exit_code, 0) << row.name << "\n" << run.stdout_bytes << run.stderr_bytes;
    EXPECT_EQ(run.stdout_bytes, "") << row.name;
  }
}

TEST(CaseRunner, FailureIsCheckedOnTheConsoleInBothRuns) {
  // Options given to a checker that declares none make a wrong argument count.
  RunResult run = run_case({"verdict fail\ncomment-prefix Тестирующая программа\n", "", "42\n", "42\n",
                            "--one\n--two\n"});
  EXPECT_EQ(run.exit_code, 0) << run.stdout_bytes << run.stderr_bytes;
}

struct FailingCase {
  const char* name;
  CaseFiles files;
  // Each is searched for as a substring, so extra differences and their order do not matter.
  std::vector<std::string> differences;  // each must appear in the runner's output
};

TEST(CaseRunner, ReportsEachDifference) {
  const FailingCase cases[] = {
      {"verdict differs",
       {"verdict ok\n", "", "41\n"},
       {"native, verdict on the console: exit code 1, expected exit code 0",
        "native, verdict on the console: console \"WA Неверный ответ  \\x0D\\x0A\", expected \"ok <comment> \\x0D\\x0A\"",
        "native, verdict in a result file: result file"}},
      {"comment differs",
       {"verdict wrong_format\ncomment Лишняя\n", "", "42\nx\n"},
       {"native, verdict on the console: comment \"Лишняя информация в выходном файле\", expected \"Лишняя\"",
        "native, verdict in a result file: comment \"Лишняя информация в выходном файле\", expected \"Лишняя\""}},
      {"prefix differs",
       {"verdict wrong_format\ncomment-prefix Нет\n", "", "42\nx\n"},
       {"expected it to start with \"Нет\""}},
      {"fail expected, checker accepts",
       {"verdict fail\n"},
       {"native, verdict on the console: exit code 0, expected exit code 5",
        "native, verdict in a result file: exit code 0, expected exit code 5",
        "native, verdict in a result file: a result file was written for a failure"}},
      {"partial with points expected",
       {"verdict partial\npoints 3\n"},
       {"exit code 0, expected exit code 9", "\"PC3 Частично верный ответ <comment> \\x0D\\x0A\""}},
  };
  for (const FailingCase& row : cases) {
    RunResult run = run_case(row.files);
    EXPECT_EQ(run.exit_code, 1) << row.name << "\n" << run.stdout_bytes << run.stderr_bytes;
    for (const std::string& difference : row.differences)
      EXPECT_NE(run.stdout_bytes.find(difference), std::string::npos)
          << row.name << ": no \"" << difference << "\" in\n" << run.stdout_bytes;
  }
}

TEST(CaseRunner, RefusesMalformedCasesAndCommandLines) {
  const std::pair<const char*, std::string> cases[] = {
      {"no verdict", "comment x\n"},
      {"unknown verdict", "verdict accepted\n"},
      {"unknown key", "verdict ok\nexit 0\n"},
      {"verdict twice", "verdict ok\nverdict ok\n"},
      {"points without partial", "verdict ok\npoints 3\n"},
      {"malformed points", "verdict partial\npoints three\n"},
      {"malformed score", "verdict partial\nscore 3/0\n"},
      {"comment and prefix", "verdict ok\ncomment\ncomment-prefix x\n"},
  };
  for (const auto& [name, expected] : cases) {
    // Output and answer keep their matching defaults, so the text of `expected` is the only thing
    // to refuse.
    RunResult run = run_case({expected});
    EXPECT_EQ(run.exit_code, 2) << name << "\n" << run.stdout_bytes << run.stderr_bytes;
    EXPECT_NE(run.stderr_bytes.find("expected"), std::string::npos) << name << run.stderr_bytes;
  }
  // An unknown name ends in the usage message, and a checker that cannot be executed is refused
  // before the case is read. The last line shows that a known name in the same place is accepted.
  EXPECT_EQ(run_case({"verdict ok\n"}, FIRST_LINE_BINARY, {"--protocol=nowhere"}).exit_code, 2);
  EXPECT_EQ(run_case({"verdict ok\n"}, "/nonexistent/checker").exit_code, 2);
  EXPECT_EQ(run_case({"verdict ok\n"}, FIRST_LINE_BINARY, {"--protocol=native"}).exit_code, 0);
}

TEST(CaseRunner, ReportsACheckerKilledBySignal) {
  // A shell that kills itself stands in for a crashing checker.
  TemporaryDirectory directory;
  std::string checker = directory.write("crash.sh", "#!/bin/sh\nkill -SEGV $$\n");
  // Without the execute bit the runner would stop at its access check with exit 2 and never start
  // the script.
  ASSERT_EQ(chmod(checker.c_str(), 0755), 0);
  RunResult run = run_case({"verdict ok\n"}, checker);
  // A crash counts as a difference from the case, not as an unusable case, hence 1.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stdout_bytes.find("killed by signal 11"), std::string::npos) << run.stdout_bytes;
}

}  // namespace

namespace {

TEST(CaseRunner, CheckerWritingOverAJudgedNameLeavesTheCaseAlone) {
  // One option word to a checker that takes none turns the answer's name into
  // the result file's; the run happens on a copy, so the case keeps its answer.
  TemporaryDirectory directory;
  directory.write("input", "");
  directory.write("output", "42\n");
  // The path is kept to read the file after the run, which run_case gives no way to do.
  std::string answer = directory.write("answer", "42\n");
  directory.write("expected", "verdict ok\n");
  // On the console run the words are --x, input, output, answer, so `answer` stands fourth, where
  // a result file goes. The name is relative and the checker runs inside the copy, so a write
  // lands there.
  directory.write("args", "--x\n");
  RunOptions options;
  options.arguments = {FIRST_LINE_BINARY, directory.path()};
  // The exit code is ignored, since only the state of the case directory matters here.
  run_program(CASE_RUNNER_BINARY, options);
  EXPECT_EQ(checker::testing::read_file(answer), "42\n");
}

}  // namespace
