// The runner's --validate on input validators that stand in for every way a
// validator can end: only the ends the judges read as the kind asked for pass.

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "process.h"

namespace {

using checker::testing::RunOptions;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;

TEST(ValidatorInputs, OnlyTheJudgesReadingPasses) {
  struct Row {
    const char* name;
    const char* body;  // the validator, a shell script
    int accepted;      // the runner's exit for --validate=accepted
    int rejected;      // and for --validate=rejected
  };
  const Row rows[] = {
      {"valid", "exit 42", 0, 1},
      {"invalid", "echo 'invalid input: line 1, column 1: a leading zero' >&2; exit 43", 1, 0},
      // A rejection needs its reason, on one line.
      {"silent rejection", "exit 43", 1, 1},
      {"two lines", "printf 'invalid input: a\\nb\\n' >&2; exit 43", 1, 1},
      // The validator's own failure and a crash are never a rejection.
      {"judge error", "echo 'judge error: unknown flag strict' >&2; exit 5", 1, 1},
      {"crash", "kill -SEGV $$", 1, 1},
      {"exit 0", "exit 0", 1, 1},
      // An accepted input is accepted in silence.
      {"noisy acceptance", "echo note >&2; exit 42", 1, 1},
      {"standard output", "echo 42; exit 42", 1, 1},
  };
  TemporaryDirectory files;
  std::string input = files.write("1.in", "1\n5\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string validator = files.write("validator.sh", std::string("#!/bin/sh\n") + row.body + "\n");
    ASSERT_EQ(chmod(validator.c_str(), 0755), 0);
    for (const char* kind : {"accepted", "rejected"}) {
      RunOptions options;
      options.arguments = {std::string("--validate=") + kind, validator, input};
      int wanted = std::string(kind) == "accepted" ? row.accepted : row.rejected;
      EXPECT_EQ(run_program(CASE_RUNNER_BINARY, options).exit_code, wanted) << kind;
    }
  }
}

TEST(ValidatorInputs, FlagsReachTheValidator) {
  TemporaryDirectory files;
  std::string input = files.write("1.in", "1\n");
  std::string validator = files.write("validator.sh", "#!/bin/sh\n[ \"$1 $2\" = \"n 5\" ] && exit 42\nexit 7\n");
  ASSERT_EQ(chmod(validator.c_str(), 0755), 0);
  RunOptions options;
  options.arguments = {"--validate=accepted", validator, input, "n", "5"};
  EXPECT_EQ(run_program(CASE_RUNNER_BINARY, options).exit_code, 0);
  options.arguments = {"--validate=accepted", validator, input};
  EXPECT_EQ(run_program(CASE_RUNNER_BINARY, options).exit_code, 1);
  // A command line that names no kind, or no readable input, is unusable.
  options.arguments = {"--validate=maybe", validator, input};
  EXPECT_EQ(run_program(CASE_RUNNER_BINARY, options).exit_code, 2);
  options.arguments = {"--validate=accepted", validator, files.file("none.in")};
  EXPECT_EQ(run_program(CASE_RUNNER_BINARY, options).exit_code, 2);
}

}  // namespace
