// The case runner's ICPC, CMS and ejudge protocols: the same case directory
// passes under each when the checker does what it expects, the verdict
// mapped to that judge's terms (partial credit included, through the probe
// checker), and every difference is reported naming the protocol.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_directory.h"
#include "process.h"

namespace {

using checker::testing::run_program;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::TemporaryDirectory;

const char* const JUDGES[] = {"icpc", "cms", "ejudge"};

using Files = checker::testing::CaseFiles;

RunResult run_case(const Files& files, const std::string& protocol, const std::string& checker) {
  TemporaryDirectory directory;
  checker::testing::write_case(directory.path(), files);
  RunOptions options;
  options.arguments = {"--protocol=" + protocol, checker, directory.path()};
  return run_program(CASE_RUNNER_BINARY, options);
}

TEST(JudgeProtocols, CasesPassUnderEveryJudge) {
  const Files cases[] = {
      {"verdict ok\ncomment\n"},
      {"verdict wrong_answer\ncomment\n", "", "41\n"},
      {"verdict wrong_format\ncomment Лишняя информация в выходном файле\n", "", "42\nx\n"},
      {"verdict fail\ncomment Слишком длинная строка во входном файле (answer)\n", "", "42\n", std::string(256, 'a')},
  };
  for (const Files& files : cases)
    for (const char* judge : JUDGES) {
      RunResult run = run_case(files, judge, FIRST_LINE_BINARY);
      EXPECT_EQ(run.exit_code, 0) << judge << " " << *files.expected << run.stdout_bytes << run.stderr_bytes;
    }
}

// Partial credit as each judge takes it: ICPC's score.txt, CMS's fraction
// (a points figure alone fails there), ejudge's score of EJUDGE_MAX_SCORE.
TEST(JudgeProtocols, PartialCreditMapped) {
  const Files cases[] = {
      {"verdict partial\npoints 3\ncomment half\n", "finish 9 half", ""},
      {"verdict partial\npoints 1\nscore 1/4\ncomment a quarter\n", "score 1 4 a quarter", ""},
      {"verdict partial\n", "finish 6", ""},
      {"verdict partial\npoints -7\n", "finish -1", ""},
  };
  for (const Files& files : cases)
    for (const char* judge : {"native", "icpc", "cms", "ejudge"}) {
      RunResult run = run_case(files, judge, PROBE_CHECKER);
      EXPECT_EQ(run.exit_code, 0) << judge << " " << *files.input << "\n" << run.stdout_bytes << run.stderr_bytes;
    }
}

TEST(JudgeProtocols, DifferencesNameTheJudge) {
  struct Row {
    const char* protocol;
    Files files;
    std::vector<std::string> differences;
  };
  const Row rows[] = {
      {"icpc", {"verdict wrong_answer\n"}, {"icpc: exit code 42, expected exit code 43",
                                            "icpc, judgemessage.txt: \"ok\\x0A\", expected \"Неверный ответ: <comment>\\x0A\""}},
      {"cms", {"verdict wrong_answer\n"}, {"cms: standard output \"1\\x0A\", expected the score 0"}},
      {"ejudge", {"verdict wrong_answer\n"}, {"ejudge: exit code 0, expected exit code 5"}},
      {"icpc", {"verdict fail\n"}, {"icpc: exit code 42, expected exit code 5", "icpc: no judgeerror.txt",
                                    "icpc: a judgemessage.txt beside the judge error"}},
      {"ejudge", {"verdict ok\ncomment right\n"}, {"ejudge: comment \"\", expected \"right\""}},
      {"icpc", {"verdict wrong_format\n", "", std::nullopt, "42\n"},
       {"icpc: the case has no output, which ICPC gives on standard input"}},
      {"cms", {"verdict ok\n", "", "42\n", "42\n", "--strict\n"}, {"cms: the case has options, which CMS cannot pass"}},
  };
  for (const Row& row : rows) {
    RunResult run = run_case(row.files, row.protocol, FIRST_LINE_BINARY);
    EXPECT_EQ(run.exit_code, 1) << row.protocol << " " << *row.files.expected << run.stdout_bytes << run.stderr_bytes;
    for (const std::string& difference : row.differences)
      EXPECT_NE(run.stdout_bytes.find(difference), std::string::npos)
          << row.protocol << ": no \"" << difference << "\" in\n" << run.stdout_bytes;
  }
}

// A case may name the only protocols it is for; run under another it cannot
// pass, and a name the runner does not know makes the case unusable.
TEST(JudgeProtocols, CasesForSomeProtocolsOnly) {
  Files native_only{"verdict ok\nprotocols native cms\n"};
  EXPECT_EQ(run_case(native_only, "native", FIRST_LINE_BINARY).exit_code, 0);
  EXPECT_EQ(run_case(native_only, "cms", FIRST_LINE_BINARY).exit_code, 0);
  RunResult run = run_case(native_only, "icpc", FIRST_LINE_BINARY);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stdout_bytes.find("the case is for its \"protocols\" only, not icpc"), std::string::npos)
      << run.stdout_bytes;
  RunResult unknown = run_case({"verdict ok\nprotocols native kattis\n"}, "native", FIRST_LINE_BINARY);
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_NE(unknown.stderr_bytes.find("not \"kattis\""), std::string::npos) << unknown.stderr_bytes;
}

}  // namespace
