// --help and --version of the stock checkers, each build as it is
// installed: a checker that declares options answers either word alone on
// its command line with exit 0; one that declares none keeps the argument
// count rule, and a checker given either word among others reads it as an
// option like any other.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "process.h"

namespace {

using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;

struct Build {
  const char* program;
  const char* file_name;
  const char* protocol;  // the one it is built for, "" when chosen at run time
  const char* option;    // one option it declares, in its native spelling
};

// An empty option marks a build whose help must say that it passes no options. An empty protocol
// marks a build whose help must list each `--protocol` choice.
const Build WITH_OPTIONS[] = {
    {TOKENS_NATIVE, "tokens", "", "--ignore-case"},
    {TOKENS_ICPC, "contest-tokens-icpc", "icpc", "ignore-case"},
    {TOKENS_CMS, "contest-tokens-cms", "cms", ""},
    {TOKENS_EJUDGE, "contest-tokens-ejudge", "ejudge", ""},
    {REALS_NATIVE, "reals", "", "--abs VALUE"},
    {REALS_ICPC, "contest-reals-icpc", "icpc", "float_tolerance VALUE"},
    {LINES_NATIVE, "lines", "", "--exact"},
    {LINES_EJUDGE, "contest-lines-ejudge", "ejudge", ""},
    {UNORDERED_NATIVE, "unordered", "", "--lines"},
    {UNORDERED_CMS, "contest-unordered-cms", "cms", ""},
};

// GoogleTest finds this by argument type and prints the file name for a failing parameter instead
// of the bytes of the struct.
void PrintTo(const Build& build, std::ostream* out) { *out << build.file_name; }

RunResult run(const char* program, std::vector<std::string> words) {
  RunOptions options;
  options.arguments = std::move(words);
  return run_program(program, options);
}

class WithOptions : public ::testing::TestWithParam<Build> {};

// Runs once for each row of `WITH_OPTIONS`, and the row decides which parts of the help text are
// required.
TEST_P(WithOptions, HelpNamesTheCommandLineAndEachOptionAndExitsZero) {
  const Build& build = GetParam();
  RunResult help = run(build.program, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.stderr_bytes, "");
  // `rfind` with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with the usage line.
  EXPECT_EQ(help.stdout_bytes.rfind(std::string("Usage: ") + build.file_name + " ", 0), 0u) << help.stdout_bytes;
  EXPECT_NE(help.stdout_bytes.find(std::string("man ") + build.file_name + "\n"), std::string::npos);
  if (*build.option != '\0') {
    // The newlines on both sides require the option to stand alone on its line, indented by two
    // spaces; a mention within a sentence doesn't count.
    EXPECT_NE(help.stdout_bytes.find(std::string("\n  ") + build.option + "\n"), std::string::npos)
        << help.stdout_bytes;
  } else {
    EXPECT_NE(help.stdout_bytes.find("passes no options"), std::string::npos) << help.stdout_bytes;
  }
  if (*build.protocol == '\0') {
    // The space after the name keeps a longer name with the same beginning from matching.
    for (const char* protocol : {"icpc", "cms", "ejudge"})
      EXPECT_NE(help.stdout_bytes.find(std::string(" --protocol=") + protocol + " "), std::string::npos);
  }
}

TEST_P(WithOptions, VersionIsOneLineAndExitsZero) {
  const Build& build = GetParam();
  RunResult version = run(build.program, {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // Compares the whole output, so an extra line or a missing newline fails. `CHECKER_VERSION` must
  // be a string literal, as it is joined to its neighbours when compiled.
  EXPECT_EQ(version.stdout_bytes, std::string(build.file_name) + " (checker " CHECKER_VERSION ")\n");
  EXPECT_EQ(version.stderr_bytes, "");
}

INSTANTIATE_TEST_SUITE_P(StockCheckers, WithOptions, ::testing::ValuesIn(WITH_OPTIONS),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name: "contest-tokens-icpc" becomes "contest_tokens_icpc".
                           // The file names must stay distinct after this, since duplicate names
                           // are refused.
                           std::string name = info.param.file_name;
                           for (char& byte : name)
                             if (byte == '-') byte = '_';
                           return name;
                         });

TEST(WithoutOptions, HelpAndVersionAreAWrongArgumentCount) {
  // The word is the only argument here, so these checkers must count it as one file name too few,
  // exit with 5 and show their usage on standard error.
  for (const char* program : {FIRST_LINE_NATIVE, YES_NO_NATIVE, FIRST_LINE_ICPC}) {
    for (const char* word : {"--help", "--version"}) {
      RunResult result = run(program, {word});
      EXPECT_EQ(result.exit_code, 5) << program << " " << word;
      EXPECT_EQ(result.stdout_bytes, "") << program << " " << word;
      EXPECT_NE(result.stderr_bytes.find("<input"), std::string::npos) << result.stderr_bytes;
    }
  }
}

TEST(WithOptions, HelpAmongOtherWordsIsAnUnknownOption) {
  // The same build answers `--help` when it stands alone; with three file names after it the word
  // must be refused by name.
  RunResult result = run(TOKENS_NATIVE, {"--help", "in", "out", "ans"});
  EXPECT_EQ(result.exit_code, 5);
  EXPECT_EQ(result.stdout_bytes, "");
  EXPECT_NE(result.stderr_bytes.find("unknown option --help"), std::string::npos) << result.stderr_bytes;
}

TEST(WithOptions, AMissingValueNamesItsOption) {
  // The option is the last word, so nothing is left to be its value, and the message must name the
  // option rather than the missing files.
  RunResult native = run(REALS_NATIVE, {"--abs"});
  EXPECT_EQ(native.exit_code, 5);
  EXPECT_NE(native.stderr_bytes.find("option --abs needs a value"), std::string::npos) << native.stderr_bytes;
}

}  // namespace
