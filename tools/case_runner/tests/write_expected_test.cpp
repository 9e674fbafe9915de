// The case runner's --write-expected, as a setter adding cases runs it: the
// `expected` it writes is what the checker shows natively, and the case then
// passes under every judge that can give it; a run that shows no verdict
// writes nothing. And the write_expected_ step of checker_add_cases, which
// writes `expected` for the new cases of a directory only.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "case_directory.h"
#include "process.h"

namespace {

using checker::testing::CaseFiles;
using checker::testing::read_file;
using checker::testing::run_program;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;
using checker::testing::write_case;

RunResult run_runner(std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  return run_program(CASE_RUNNER_BINARY, options);
}

RunResult write_expected(const std::string& checker, const std::string& case_directory) {
  return run_runner({"--write-expected", checker, case_directory});
}

struct WrittenCase {
  const char* name;
  const char* checker;
  CaseFiles files;          // with no `expected`
  std::string expected;     // what the runner writes
  std::vector<const char*> judges;  // the protocols the written case is run under afterwards
};

const std::vector<const char*> EVERY_JUDGE = {"native", "icpc", "cms", "ejudge"};

TEST(WriteExpected, WritesWhatTheCheckerShowsAndTheCasePasses) {
  const WrittenCase rows[] = {
      {"accepted, empty comment", FIRST_LINE_BINARY, {}, "verdict ok\ncomment\n", EVERY_JUDGE},
      {"wrong answer", FIRST_LINE_BINARY, {std::nullopt, "", "41\n"},
       "verdict wrong_answer\ncomment\n", EVERY_JUDGE},
      {"wrong format, comment in Cyrillic", FIRST_LINE_BINARY, {std::nullopt, "", "42\nx\n"},
       "verdict wrong_format\ncomment Лишняя информация в выходном файле\n", EVERY_JUDGE},
      {"failure naming the answer", FIRST_LINE_BINARY,
       {std::nullopt, "", "42\n", std::string(256, 'a')},
       "verdict fail\ncomment Слишком длинная строка во входном файле (answer)\n", EVERY_JUDGE},
      // The usage text has two lines: the first is the comment's start. (No
      // other judge takes these options.)
      {"failure from options", FIRST_LINE_BINARY, {std::nullopt, "", "42\n", "42\n", "--one\n--two\n"},
       "verdict fail\ncomment-prefix Тестирующая программа должна вызываться со следующими параметрами:\n",
       {"native"}},
      {"partial without a figure", PROBE_CHECKER, {std::nullopt, "finish 6", ""},
       "verdict partial\ncomment\n", EVERY_JUDGE},
      {"partial with points", PROBE_CHECKER, {std::nullopt, "finish 9 half", ""},
       "verdict partial\npoints 3\ncomment half\n", EVERY_JUDGE},
      {"partial with negative points", PROBE_CHECKER, {std::nullopt, "finish -1", ""},
       "verdict partial\npoints -7\ncomment\n", EVERY_JUDGE},
  };
  for (const WrittenCase& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryDirectory directory;
    write_case(directory.path(), row.files);
    RunResult written = write_expected(row.checker, directory.path());
    EXPECT_EQ(written.exit_code, 0) << written.stdout_bytes << written.stderr_bytes;
    EXPECT_EQ(read_file(directory.file("expected")), row.expected);
    for (const char* judge : row.judges) {
      RunResult checked = run_runner({std::string("--protocol=") + judge, row.checker, directory.path()});
      EXPECT_EQ(checked.exit_code, 0) << judge << "\n" << checked.stdout_bytes << checked.stderr_bytes;
    }
  }
}

// " comment \r\n" is cut at 255 bytes on the console: the comment's first
// 253 bytes show, and the case expects them as its comment's start. The
// checker is a script writing such a line.
TEST(WriteExpected, ACutConsoleLineGivesTheCommentsStart) {
  TemporaryDirectory scripts;
  const std::string comment(300, 'z');
  const std::string description = checker::testing::cp866_of("WA Неверный ответ");
  std::string line = (" " + comment + " \r\n").substr(0, 255);
  std::string checker = scripts.write("cut.sh", "#!/bin/sh\nprintf '%s' '" + description + line + "' >&2\nexit 1\n");
  ASSERT_EQ(chmod(checker.c_str(), 0755), 0);
  TemporaryDirectory directory;
  write_case(directory.path(), {});
  RunResult written = write_expected(checker, directory.path());
  // The script writes no result file, so the check that follows differs.
  EXPECT_EQ(written.exit_code, 1);
  EXPECT_NE(written.stdout_bytes.find("native, verdict in a result file"), std::string::npos)
      << written.stdout_bytes;
  EXPECT_EQ(read_file(directory.file("expected")),
            "verdict wrong_answer\ncomment-prefix " + comment.substr(0, 253) + "\n");
}

TEST(WriteExpected, ReplacesTheVerdictLinesWhereTheyStandAndKeepsTheRest) {
  TemporaryDirectory directory;
  write_case(directory.path(), {"# the output differs in its last digit\n"
                                "protocols native cms\n"
                                "\n"
                                "verdict ok\n"
                                "comment-prefix x\n"
                                "# read by CMS as a score of 0\n"
                                "score 0/1\n",
                                "", "41\n"});
  RunResult written = write_expected(FIRST_LINE_BINARY, directory.path());
  EXPECT_EQ(written.exit_code, 0) << written.stdout_bytes << written.stderr_bytes;
  EXPECT_EQ(read_file(directory.file("expected")),
            "# the output differs in its last digit\n"
            "protocols native cms\n"
            "\n"
            "verdict wrong_answer\n"
            "comment\n"
            "# read by CMS as a score of 0\n"
            "score 0/1\n");
}

TEST(WriteExpected, WritesNothingWhereTheRunShowsNoVerdict) {
  TemporaryDirectory scripts;
  std::string crashing = scripts.write("crash.sh", "#!/bin/sh\nkill -SEGV $$\n");
  // Exit code 1 with an accepting console line: no verdict says both.
  std::string mismatched = scripts.write("mismatch.sh", "#!/bin/sh\nprintf 'ok  \\r\\n' >&2\nexit 1\n");
  std::string foreign = scripts.write("foreign.sh", "#!/bin/sh\necho 'all good' >&2\nexit 0\n");
  for (const std::string& program : {crashing, mismatched, foreign})
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  const std::pair<std::string, const char*> rows[] = {
      {crashing, "killed by signal 11"},
      {mismatched, "exit code 1 with the console \"ok  \\x0D\\x0A\", which means exit code 0"},
      {foreign, "exit code 0, console \"all good\\x0A\", which starts with no verdict's description"},
  };
  for (const auto& [program, reason] : rows) {
    SCOPED_TRACE(program);
    TemporaryDirectory directory;
    write_case(directory.path(), {});
    RunResult written = write_expected(program, directory.path());
    EXPECT_EQ(written.exit_code, 1);
    EXPECT_NE(written.stdout_bytes.find(std::string("nothing written: ") + reason), std::string::npos)
        << written.stdout_bytes;
    EXPECT_EQ(read_file(directory.file("expected")), std::nullopt);
  }

  // A case for other judges only keeps its file: native shows another verdict.
  TemporaryDirectory icpc_only;
  const std::string text = "protocols icpc\nverdict ok\n";
  write_case(icpc_only.path(), {text});
  RunResult refused = write_expected(FIRST_LINE_BINARY, icpc_only.path());
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.stdout_bytes.find("not native"), std::string::npos) << refused.stdout_bytes;
  EXPECT_EQ(read_file(icpc_only.file("expected")), text);
}

// The build step runs the checker_cases script over a case tree: each new
// case (judged files, no `expected`) gets one, at any depth; a case that has
// its `expected` keeps it, even one the checker contradicts.
TEST(WriteExpected, TheBuildStepWritesTheNewCasesOnly) {
  TemporaryDirectory tree;
  write_case(tree.file("rules/new_wrong"), {std::nullopt, "", "41\n"});
  write_case(tree.file("deep/er/new_ok"), {std::nullopt, std::nullopt});
  const std::string kept = "verdict wrong_format\n";
  write_case(tree.file("rules/kept"), {kept});
  RunOptions options;
  options.arguments = {"-DCHECKER_CASES_RUNNER=" CASE_RUNNER_BINARY,
                       "-DCHECKER_CASES_CHECKER=" FIRST_LINE_BINARY,
                       "-DCHECKER_CASES_DIRECTORY=" + tree.path(), "-P", CHECKER_CASES_SCRIPT};
  RunResult step = run_program(CMAKE_COMMAND, options);
  EXPECT_EQ(step.exit_code, 0) << step.stdout_bytes << step.stderr_bytes;
  EXPECT_EQ(read_file(tree.file("rules/new_wrong/expected")), "verdict wrong_answer\ncomment\n");
  EXPECT_EQ(read_file(tree.file("deep/er/new_ok/expected")), "verdict ok\ncomment\n");
  EXPECT_EQ(read_file(tree.file("rules/kept/expected")), kept);
  EXPECT_EQ(read_file(tree.file("rules/expected")), std::nullopt) << "a folder of cases is no case";

  // A new case the checker shows no verdict on fails the step.
  write_case(tree.file("rules/broken"), {std::nullopt, "", "42\n", "42\n"});
  TemporaryDirectory scripts;
  std::string crashing = scripts.write("crash.sh", "#!/bin/sh\nkill -SEGV $$\n");
  ASSERT_EQ(chmod(crashing.c_str(), 0755), 0);
  options.arguments[1] = "-DCHECKER_CASES_CHECKER=" + crashing;
  RunResult failed = run_program(CMAKE_COMMAND, options);
  EXPECT_NE(failed.exit_code, 0);
  EXPECT_EQ(read_file(tree.file("rules/broken/expected")), std::nullopt);
}

}  // namespace
