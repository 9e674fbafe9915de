// The judges' protocols, read as each judge reads them: the probe checker
// and first_line run as ICPC, CMS and ejudge call a checker, and every test
// compares the exit code, standard output, standard error and every file of
// the feedback directory byte for byte.

#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "file_tree_snapshot.h"
#include "directory_files.h"
#include "process.h"
#include "terminal.h"

namespace {

using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;
using checker::testing::write_file;

const std::string PROBE = PROBE_CHECKER;
const std::string PROBE_ICPC = PROBE_CHECKER_ICPC;
const std::string PROBE_CMS = PROBE_CHECKER_CMS;
const std::string FIRST_LINE = FIRST_LINE_BINARY;

using checker::testing::files_in;
using Files = checker::testing::DirectoryFiles;

// What a judge reads after one run.
struct Seen {
  int exit_code = -1;
  std::string standard_output;
  std::string standard_error;
  Files feedback;
};

// One test's files: the input (the probe's instructions), the answer, the
// output, and a feedback directory.
struct Scene {
  TemporaryDirectory directory;
  std::string input;
  std::string answer;
  std::string output;
  std::string feedback;

  Scene(const std::string& instructions, const std::string& output_bytes,
        const std::string& answer_bytes = "")
      : input(directory.write("input", instructions)),
        answer(directory.write("answer", answer_bytes)),
        output(directory.write("output", output_bytes)),
        feedback(directory.file("feedback") + "/") {
    std::filesystem::create_directory(feedback);
  }

  // Runs `program` as the protocol's judge calls it. ICPC feeds the output
  // through a pipe on standard input.
  Seen run(const std::string& program, const std::string& protocol, RunOptions options = {}) const {
    std::vector<std::string> words;
    if (protocol == "icpc") {
      words = {input, answer, feedback};
      options.stdin_bytes = read_file(output).value();
    } else if (protocol == "cms") {
      words = {input, answer, output};
    } else {
      words = {input, output, answer};
    }
    // The fixed-protocol builds take no argument of ours.
    if (program != PROBE_ICPC && program != PROBE_CMS) words.insert(words.begin(), "--protocol=" + protocol);
    options.arguments.insert(options.arguments.begin(), words.begin(), words.end());
    RunResult result = run_program(program, options);
    EXPECT_EQ(result.signal, 0);
    return {result.exit_code, result.stdout_bytes, result.stderr_bytes, files_in(feedback)};
  }
};

void expect_seen(const Seen& seen, const Seen& expected) {
  EXPECT_EQ(seen.exit_code, expected.exit_code);
  EXPECT_EQ(seen.standard_output, expected.standard_output);
  EXPECT_EQ(seen.standard_error, expected.standard_error);
  EXPECT_EQ(seen.feedback, expected.feedback);
}

struct VerdictCase {
  const char* instructions;
  const char* output;
  Seen icpc;
  Seen cms;
  Seen ejudge;  // EJUDGE_MAX_SCORE=10: a scoring checker, a score on every verdict but a failure
};

// The same verdicts as each protocol's judge reads them. Library texts are
// English; a checker's comment goes through escaped, and for CMS without
// the code points U+0080 to U+00BF.
const VerdictCase VERDICTS[] = {
    {"finish 0", " \n",
     {42, "", "", {{"judgemessage.txt", "accepted\n"}}},
     {0, "1\n", "translate:success\n", {}},
     {0, "10\n", "accepted\n", {}}},
    {"finish 1 expected 7, found 8", "8",
     {43, "", "", {{"judgemessage.txt", "wrong answer: expected 7, found 8\n"}}},
     {0, "0\n", "expected 7, found 8\nADMIN_MESSAGE: wrong answer: expected 7, found 8 (score 0)\n", {}},
     {5, "0\n", "wrong answer: expected 7, found 8\n", {}}},
    {"finish 1", "8",
     {43, "", "", {{"judgemessage.txt", "wrong answer\n"}}},
     {0, "0\n", "translate:wrong\nADMIN_MESSAGE: wrong answer (score 0)\n", {}},
     {5, "0\n", "wrong answer\n", {}}},
    {"finish 0", "42\n 43",
     {43, "", "", {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}},
     {0, "0\n",
      "extra output after the answer\n"
      "ADMIN_MESSAGE: wrong output format: extra output after the answer (score 0)\n",
      {}},
     {4, "0\n", "wrong output format: extra output after the answer\n", {}}},
    {"finish 2 no number", "x",
     {43, "", "", {{"judgemessage.txt", "wrong output format: no number\n"}}},
     {0, "0\n", "no number\nADMIN_MESSAGE: wrong output format: no number (score 0)\n", {}},
     {4, "0\n", "wrong output format: no number\n", {}}},
    // Two audiences: the judges' text where the judges read, the contestant's
    // where the contestant reads; one-text judges get the judges' one.
    {"two 1 expected 7, found 8|line 1: a different number", "8",
     {43, "", "",
      {{"judgemessage.txt", "wrong answer: expected 7, found 8\n"},
       {"teammessage.txt", "wrong answer: line 1: a different number\n"}}},
     {0, "0\n", "line 1: a different number\nADMIN_MESSAGE: wrong answer: expected 7, found 8 (score 0)\n", {}},
     {5, "0\n", "wrong answer: expected 7, found 8\n", {}}},
    {"two 0 all 3 sums right|all right", " \n",
     {42, "", "",
      {{"judgemessage.txt", "accepted: all 3 sums right\n"}, {"teammessage.txt", "accepted: all right\n"}}},
     {0, "1\n", "all right\nADMIN_MESSAGE: accepted: all 3 sums right (score 1)\n", {}},
     {0, "10\n", "accepted: all 3 sums right\n", {}}},
    {"two 2 expected \"abc\"|", "x",
     {43, "", "",
      {{"judgemessage.txt", "wrong output format: expected \"abc\"\n"}, {"teammessage.txt", "wrong output format\n"}}},
     {0, "0\n", "translate:wrong\nADMIN_MESSAGE: wrong output format: expected \"abc\" (score 0)\n", {}},
     {4, "0\n", "wrong output format: expected \"abc\"\n", {}}},
    // The blank-tail rule's rejection is the library's, for both audiences.
    {"two 0 secret|fine", "more",
     {43, "", "", {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}},
     {0, "0\n",
      "extra output after the answer\n"
      "ADMIN_MESSAGE: wrong output format: extra output after the answer (score 0)\n",
      {}},
     {4, "0\n", "wrong output format: extra output after the answer\n", {}}},
    {"score 1 4 got 1, expected 4|one of four", "",
     {42, "", "",
      {{"judgemessage.txt", "partially correct: got 1, expected 4\n"},
       {"teammessage.txt", "partially correct: one of four\n"},
       {"score.txt", "1\n"}}},
     {0, "0.25\n", "one of four\nADMIN_MESSAGE: partially correct: got 1, expected 4 (score 0.25)\n", {}},
     {5, "2\n", "partially correct: got 1, expected 4\n", {}}},
    // The jury's faults are judge errors, never a rejection.
    {"finish 5 broken answer", "",
     {5, "", "judge error: broken answer\n", {{"judgeerror.txt", "judge error: broken answer\n"}}},
     {5, "", "judge error: broken answer\nADMIN_MESSAGE: judge error: broken answer\n", {}},
     {6, "", "judge error: broken answer\n", {}}},
    {"finish 3", "",
     {5, "", "judge error: invalid verdict code\n",
      {{"judgeerror.txt", "judge error: invalid verdict code\n"}}},
     {5, "", "judge error: invalid verdict code\nADMIN_MESSAGE: judge error: invalid verdict code\n", {}},
     {6, "", "judge error: invalid verdict code\n", {}}},
    {"return", "",
     {5, "", "judge error: the checker ended without a verdict\n",
      {{"judgeerror.txt", "judge error: the checker ended without a verdict\n"}}},
     {5, "",
      "judge error: the checker ended without a verdict\n"
      "ADMIN_MESSAGE: judge error: the checker ended without a verdict\n",
      {}},
     {6, "", "judge error: the checker ended without a verdict\n", {}}},
    // Scores: k of n in each protocol's terms.
    {"score 1 4 one of four", "",
     {42, "", "", {{"judgemessage.txt", "partially correct: one of four\n"}, {"score.txt", "1\n"}}},
     {0, "0.25\n", "one of four\nADMIN_MESSAGE: partially correct: one of four (score 0.25)\n", {}},
     {5, "2\n", "partially correct: one of four\n", {}}},
    {"score 0 3", "",
     {42, "", "", {{"judgemessage.txt", "partially correct\n"}, {"score.txt", "0\n"}}},
     {0, "0\n", "translate:partial\nADMIN_MESSAGE: partially correct (score 0)\n", {}},
     {5, "0\n", "partially correct\n", {}}},
    {"score 3 3 all", "  \n",
     {42, "", "", {{"judgemessage.txt", "accepted: all\n"}, {"score.txt", "3\n"}}},
     {0, "1\n", "all\nADMIN_MESSAGE: accepted: all (score 1)\n", {}},
     {0, "10\n", "accepted: all\n", {}}},
    {"score 3 3 all", "more",
     {43, "", "", {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}},
     {0, "0\n",
      "extra output after the answer\n"
      "ADMIN_MESSAGE: wrong output format: extra output after the answer (score 0)\n",
      {}},
     {4, "0\n", "wrong output format: extra output after the answer\n", {}}},
    // The same scores as shares of the test's maximum.
    {"fraction 1 4 one of four", "",
     {42, "", "",
      {{"judgemessage.txt", "partially correct: one of four\n"}, {"score_multiplier.txt", "0.25\n"}}},
     {0, "0.25\n", "one of four\nADMIN_MESSAGE: partially correct: one of four (score 0.25)\n", {}},
     {5, "2\n", "partially correct: one of four\n", {}}},
    {"fraction 1 3", "",
     {42, "", "", {{"judgemessage.txt", "partially correct\n"}, {"score_multiplier.txt", "0.3333333333333333\n"}}},
     {0, "0.3333333333333333\n", "translate:partial\nADMIN_MESSAGE: partially correct (score 0.3333333333333333)\n", {}},
     {5, "3\n", "partially correct\n", {}}},
    {"fraction 7 7 all", "",
     {42, "", "", {{"judgemessage.txt", "accepted: all\n"}, {"score_multiplier.txt", "1\n"}}},
     {0, "1\n", "all\nADMIN_MESSAGE: accepted: all (score 1)\n", {}},
     {0, "10\n", "accepted: all\n", {}}},
    {"fraction 7 7 all", "more",
     {43, "", "", {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}},
     {0, "0\n",
      "extra output after the answer\n"
      "ADMIN_MESSAGE: wrong output format: extra output after the answer (score 0)\n",
      {}},
     {4, "0\n", "wrong output format: extra output after the answer\n", {}}},
    {"fraction 8 7", "",
     {5, "", "judge error: score out of range: 8/7\n",
      {{"judgeerror.txt", "judge error: score out of range: 8/7\n"}}},
     {5, "", "judge error: score out of range: 8/7\nADMIN_MESSAGE: judge error: score out of range: 8/7\n", {}},
     {6, "", "judge error: score out of range: 8/7\n", {}}},
    // A problem that scores whole tests: full marks are an acceptance, less a rejection, no score file.
    {"pass-fail 2 2 both", "",
     {42, "", "", {{"judgemessage.txt", "accepted: both\n"}}},
     {0, "1\n", "both\nADMIN_MESSAGE: accepted: both (score 1)\n", {}},
     {0, "10\n", "accepted: both\n", {}}},
    {"pass-fail 1 2 one", "",
     {43, "", "", {{"judgemessage.txt", "partially correct: one\n"}}},
     {0, "0.5\n", "one\nADMIN_MESSAGE: partially correct: one (score 0.5)\n", {}},
     {5, "5\n", "partially correct: one\n", {}}},
    {"score 5 4", "",
     {5, "", "judge error: score out of range: 5/4\n",
      {{"judgeerror.txt", "judge error: score out of range: 5/4\n"}}},
     {5, "", "judge error: score out of range: 5/4\nADMIN_MESSAGE: judge error: score out of range: 5/4\n", {}},
     {6, "", "judge error: score out of range: 5/4\n", {}}},
    {"score -1 4", "",
     {5, "", "judge error: score out of range: -1/4\n",
      {{"judgeerror.txt", "judge error: score out of range: -1/4\n"}}},
     {5, "", "judge error: score out of range: -1/4\nADMIN_MESSAGE: judge error: score out of range: -1/4\n", {}},
     {6, "", "judge error: score out of range: -1/4\n", {}}},
    {"score 0 0", "",
     {5, "", "judge error: score out of range: 0/0\n",
      {{"judgeerror.txt", "judge error: score out of range: 0/0\n"}}},
     {5, "", "judge error: score out of range: 0/0\nADMIN_MESSAGE: judge error: score out of range: 0/0\n", {}},
     {6, "", "judge error: score out of range: 0/0\n", {}}},
    // A native points figure: a score without a maximum. CMS needs one.
    {"finish 13", "",
     {42, "", "", {{"judgemessage.txt", "partially correct\n"}, {"score.txt", "7\n"}}},
     {5, "",
      "judge error: a partial verdict needs a score out of a maximum under this protocol\n"
      "ADMIN_MESSAGE: judge error: a partial verdict needs a score out of a maximum under this protocol\n",
      {}},
     {5, "7\n", "partially correct\n", {}}},
    {"finish 17", "",
     {42, "", "", {{"judgemessage.txt", "partially correct\n"}, {"score.txt", "11\n"}}},
     {5, "",
      "judge error: a partial verdict needs a score out of a maximum under this protocol\n"
      "ADMIN_MESSAGE: judge error: a partial verdict needs a score out of a maximum under this protocol\n",
      {}},
     {6, "", "judge error: score out of range: 11/10\n", {}}},
    {"finish -1", "",
     {5, "", "judge error: score out of range: -7\n",
      {{"judgeerror.txt", "judge error: score out of range: -7\n"}}},
     {5, "",
      "judge error: a partial verdict needs a score out of a maximum under this protocol\n"
      "ADMIN_MESSAGE: judge error: a partial verdict needs a score out of a maximum under this protocol\n",
      {}},
     {6, "", "judge error: score out of range: -7/10\n", {}}},
    {"finish 6", "",
     {43, "", "", {{"judgemessage.txt", "partially correct\n"}}},
     {5, "",
      "judge error: a partial verdict needs a score out of a maximum under this protocol\n"
      "ADMIN_MESSAGE: judge error: a partial verdict needs a score out of a maximum under this protocol\n",
      {}},
     {6, "", "judge error: a partial verdict needs a score out of a maximum under this protocol\n", {}}},
    // Control bytes and a character CMS refuses (U+00B0) in a UTF-8
    // comment: no judge's file or line format breaks.
    {"finish 1 a\x1b[31m\tb\xc2\xb0" "c\x7f\xd0\xaf", "",
     {43, "", "", {{"judgemessage.txt", "wrong answer: a\\x1B[31m\\x09b\xc2\xb0" "c\\x7F\xd0\xaf\n"}}},
     {0, "0\n",
      "a\\x1B[31m\\x09b\\xC2\\xB0c\\x7F\xd0\xaf\n"
      "ADMIN_MESSAGE: wrong answer: a\\x1B[31m\\x09b\\xC2\\xB0c\\x7F\xd0\xaf (score 0)\n",
      {}},
     {5, "0\n", "wrong answer: a\\x1B[31m\\x09b\xc2\xb0" "c\\x7F\xd0\xaf\n", {}}},
    // A comment that is not well-formed UTF-8 is code page 866 ("Ож", then
    // 0xFF, U+00A0), and arrives in UTF-8.
    {"finish 1 \x8e\xa6\xff", "",
     {43, "", "", {{"judgemessage.txt", "wrong answer: Ож\xc2\xa0\n"}}},
     {0, "0\n", "Ож\\xC2\\xA0\nADMIN_MESSAGE: wrong answer: Ож\\xC2\\xA0 (score 0)\n", {}},
     {5, "0\n", "wrong answer: Ож\xc2\xa0\n", {}}},
};

TEST(Protocols, EveryVerdictAsEachJudgeReadsIt) {
  for (const VerdictCase& row : VERDICTS) {
    SCOPED_TRACE(row.instructions);
    {
      SCOPED_TRACE("icpc");
      expect_seen(Scene(row.instructions, row.output).run(PROBE, "icpc"), row.icpc);
    }
    {
      SCOPED_TRACE("cms");
      expect_seen(Scene(row.instructions, row.output).run(PROBE, "cms"), row.cms);
    }
    {
      SCOPED_TRACE("ejudge");
      RunOptions options;
      options.extra_environment = {"EJUDGE_MAX_SCORE=10"};
      expect_seen(Scene(row.instructions, row.output).run(PROBE, "ejudge", options), row.ejudge);
    }
  }
}

TEST(Protocols, EjudgeScoresNeedAWholeMaximum) {
  struct Row {
    const char* maximum;  // nullptr: unset
    Seen seen;
  };
  const Row rows[] = {
      {"100", {5, "33\n", "partially correct\n", {}}},
      {"1", {5, "0\n", "partially correct\n", {}}},
      {"4611686018427387904", {5, "1537228672809129301\n", "partially correct\n", {}}},
      {nullptr,
       {6, "", "judge error: a partial verdict needs a score out of a maximum under this protocol\n", {}}},
      {"ten", {6, "", "judge error: EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: ten\n", {}}},
      {"-5", {6, "", "judge error: EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: -5\n", {}}},
      {"4611686018427387905",
       {6, "", "judge error: EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: 4611686018427387905\n", {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.maximum != nullptr ? row.maximum : "unset");
    RunOptions options;
    if (row.maximum != nullptr) options.extra_environment = {std::string("EJUDGE_MAX_SCORE=") + row.maximum};
    expect_seen(Scene("score 1 3", "").run(PROBE, "ejudge", options), row.seen);
  }
}

// The library's own texts, those naming a judged file included, in English
// by default and in Russian when the operator asks; first_line is the
// checker.
TEST(Protocols, LibraryTextsInEnglishOrRussian) {
  const std::string long_line(300, 'x');
  struct Row {
    const char* protocol;
    const char* language;  // CHECKER_LANGUAGE, nullptr: unset
    std::string answer;
    std::string output;
    Seen seen;
  };
  const Row rows[] = {
      {"ejudge", nullptr, "42\n", "42\n", {0, "", "accepted\n", {}}},
      {"ejudge", "ru", "42\n", "42\n x", {4, "", "Неверный формат вывода: Лишняя информация в выходном файле\n", {}}},
      {"ejudge", "fr", "42\n", "42\n x", {4, "", "wrong output format: extra output after the answer\n", {}}},
      {"icpc", nullptr, "42\n", long_line,
       {43, "", "", {{"judgemessage.txt", "wrong output format: token or line longer than 255 bytes\n"}}}},
      {"icpc", "ru", "42\n", long_line,
       {43, "", "", {{"judgemessage.txt", "Неверный формат вывода: Слишком длинная строка во входном файле\n"}}}},
      {"cms", nullptr, long_line, "42\n",
       {5, "",
        "judge error: token or line longer than 255 bytes (ANSWER)\n"
        "ADMIN_MESSAGE: judge error: token or line longer than 255 bytes (ANSWER)\n",
        {}}},
      {"cms", "ru", long_line, "42\n",
       {5, "",
        "ОШИБКА: Слишком длинная строка во входном файле (ANSWER)\n"
        "ADMIN_MESSAGE: ОШИБКА: Слишком длинная строка во входном файле (ANSWER)\n",
        {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.protocol) + " " + (row.language ? row.language : "unset") + " " +
                 row.output.substr(0, 10));
    Scene scene("", row.output, row.answer);
    RunOptions options;
    if (row.language != nullptr) options.extra_environment = {std::string("CHECKER_LANGUAGE=") + row.language};
    Seen seen = scene.run(FIRST_LINE, row.protocol, options);
    Seen expected = row.seen;
    for (auto at = expected.standard_error.find("ANSWER"); at != std::string::npos;
         at = expected.standard_error.find("ANSWER"))
      expected.standard_error.replace(at, 6, scene.answer);
    expect_seen(seen, expected);
  }
}

// A missing output under CMS and ejudge is the contestant's fault; a
// missing answer under ejudge is allowed (the problem may use none).
TEST(Protocols, MissingFiles) {
  Scene scene("finish 0", "");
  std::filesystem::remove(scene.output);
  RunOptions cms;
  cms.arguments = {"--protocol=cms", scene.input, scene.answer, scene.output};
  RunResult result = run_program(PROBE, cms);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.stdout_bytes, "0\n");
  EXPECT_EQ(result.stderr_bytes, "missing file " + scene.output + "\nADMIN_MESSAGE: wrong output format: missing file " +
                                     scene.output + " (score 0)\n");
  RunOptions ejudge;
  ejudge.arguments = {"--protocol=ejudge", scene.input, scene.output};
  result = run_program(PROBE, ejudge);
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_EQ(result.stderr_bytes, "wrong output format: missing file " + scene.output + "\n");
  write_file(scene.output, "");
  result = run_program(PROBE, ejudge);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.stderr_bytes, "accepted\n");
}

TEST(Protocols, CommandLines) {
  Scene scene("finish 0", "");
  struct Row {
    std::vector<std::string> arguments;
    int exit_code;
    std::string standard_error;
  };
  std::string name = std::filesystem::path(PROBE).filename();
  const Row rows[] = {
      {{"--protocol=icpc", scene.input, scene.answer}, 5,
       "judge error: usage: " + name + " <input> <answer> <feedback directory> [flags] < <output>\n"},
      {{"--protocol=icpc", scene.input, scene.answer, scene.feedback, "case_sensitive"}, 5,
       "judge error: unknown flag case_sensitive\n"},
      {{"--protocol=cms", scene.input, scene.answer}, 5,
       "judge error: usage: " + name + " <input> <answer> <output> [outputonly|batch]\nADMIN_MESSAGE: judge error: usage: " +
           name + " <input> <answer> <output> [outputonly|batch]\n"},
      {{"--protocol=cms", scene.input, scene.answer, scene.output, "outputonly"}, 0, "translate:success\n"},
      {{"--protocol=cms", scene.input, scene.answer, scene.output, "batch"}, 0, "translate:success\n"},
      {{"--protocol=cms", scene.input, scene.answer, scene.output, "other"}, 5,
       "judge error: the fourth argument must be outputonly or batch, not other\n"
       "ADMIN_MESSAGE: judge error: the fourth argument must be outputonly or batch, not other\n"},
      {{"--protocol=ejudge", scene.input}, 6, "judge error: usage: " + name + " <input> <output> [<answer>]\n"},
      {{"--protocol=ejudge", scene.input, scene.output, scene.answer, "x"}, 6,
       "judge error: usage: " + name + " <input> <output> [<answer>]\n"},
      // The native protocol, chosen or by default, is the same run; an
      // unknown one fails in the native way.
      {{"--protocol=native", scene.input, scene.output, scene.answer}, 0, "ok  \r\n"},
      {{scene.input, scene.output, scene.answer}, 0, "ok  \r\n"},
      {{"--protocol=kattis", scene.input, scene.output, scene.answer}, 5,
       checker::testing::cp866_of("ОШИБКА Неизвестный протокол (native, icpc, cms, ejudge): kattis \r\n")},
      {{"--protocol=", scene.input, scene.output, scene.answer}, 5,
       checker::testing::cp866_of("ОШИБКА Неизвестный протокол (native, icpc, cms, ejudge):  \r\n")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0] + " " + std::to_string(row.arguments.size()));
    RunOptions options;
    options.arguments = row.arguments;
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, row.exit_code);
    EXPECT_EQ(result.stderr_bytes, row.standard_error);
  }
}

// A library built for one protocol speaks it with no argument of ours, and
// takes a leading --protocol= as the word in its place.
TEST(Protocols, FixedProtocolBuilds) {
  Scene scene("finish 0", "");
  expect_seen(scene.run(PROBE_ICPC, "icpc"), {42, "", "", {{"judgemessage.txt", "accepted\n"}}});
  expect_seen(Scene("finish 0", "").run(PROBE_CMS, "cms"), {0, "1\n", "translate:success\n", {}});
  RunOptions options;
  // "--protocol=native" is the input's name here: a missing input, read as empty.
  options.arguments = {"--protocol=native", scene.answer, scene.output};
  RunResult result = run_program(PROBE_CMS, options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.stdout_bytes, "0\n");
  EXPECT_EQ(result.stderr_bytes, "no instructions\nADMIN_MESSAGE: wrong answer: no instructions (score 0)\n");
}

}  // namespace

namespace {

// ICPC's own faults: the feedback directory, the feedback files, and
// standard input, which carries the output.
std::string judge_error(const std::string& reason) { return "judge error: " + reason + "\n"; }

TEST(IcpcFaults, FeedbackDirectoryMissingOrNotADirectory) {
  Scene scene("finish 0", "42");
  std::string plain_file = scene.directory.write("plain", "");
  struct Row {
    std::string feedback;
    std::string reason;
  };
  const Row rows[] = {
      {scene.directory.file("missing/"), "No such file or directory"},
      {scene.directory.file("missing"), "No such file or directory"},
      {plain_file, "Not a directory"},
      {plain_file + "/", "Not a directory"},
      {"", "No such file or directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.feedback);
    RunOptions options;
    options.arguments = {"--protocol=icpc", scene.input, scene.answer, row.feedback};
    options.stdin_bytes = "42";
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.stdout_bytes, "");
    EXPECT_EQ(result.stderr_bytes,
              judge_error("cannot use the feedback directory " + row.feedback + ": " + row.reason));
    EXPECT_EQ(read_file(plain_file), "");
  }
}

// A directory no file can be created in: made immutable as root, whom modes
// do not bind, and read-only otherwise.
class UnwritableDirectory {
 public:
  explicit UnwritableDirectory(const std::string& path) : path_(path) {
    if (geteuid() == 0) {
      descriptor_ = open(path.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      immutable_ = descriptor_ >= 0 && ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_IMMUTABLE_FL, ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) == 0);
      EXPECT_TRUE(immutable_) << "cannot make " << path << " immutable";
    } else {
      EXPECT_EQ(chmod(path.c_str(), 0555), 0);
    }
  }
  ~UnwritableDirectory() {
    int flags = 0;
    if (immutable_ && ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(descriptor_, FS_IOC_SETFLAGS, &flags);
    }
    if (descriptor_ >= 0) close(descriptor_);
    chmod(path_.c_str(), 0755);
  }

 private:
  std::string path_;
  int descriptor_ = -1;
  bool immutable_ = false;
};

TEST(IcpcFaults, FeedbackDirectoryNotWritable) {
  Scene scene("finish 1 no", "43");
  std::string reason = geteuid() == 0 ? "Operation not permitted" : "Permission denied";
  {
    UnwritableDirectory unwritable(scene.feedback);
    RunOptions options;
    options.arguments = {"--protocol=icpc", scene.input, scene.answer, scene.feedback};
    options.stdin_bytes = "43";
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.stderr_bytes, judge_error("cannot use the feedback directory " + scene.feedback + ": " + reason));
  }
  EXPECT_EQ(files_in(scene.feedback), Files{});
}

// A feedback file that already exists as a symbolic link is replaced by a
// plain file; what the link pointed to, inside the directory or out of it,
// existing or not, is never written.
TEST(IcpcFaults, FeedbackFilesThatAreSymbolicLinks) {
  Scene scene("score 2 5 two", "");
  std::string outside = scene.directory.write("outside", "keep");
  std::string inside = scene.feedback + "inside";
  write_file(inside, "keep too");
  std::filesystem::create_symlink(outside, scene.feedback + "judgemessage.txt");
  std::filesystem::create_symlink(scene.directory.file("not-there"), scene.feedback + "score.txt");
  std::filesystem::create_symlink("inside", scene.feedback + "judgeerror.txt");
  // Every other file of the test, the judged ones and what the links point
  // to, stays exactly as it was: bytes, inode, mode and time.
  checker::testing::age_tree(scene.directory.path());
  checker::testing::TreeSnapshot before = checker::testing::snapshot_tree(scene.directory.path());
  expect_seen(scene.run(PROBE, "icpc"),
              {42, "", "",
               {{"judgemessage.txt", "partially correct: two\n"},
                {"score.txt", "2\n"},
                {"inside", "keep too"}}});
  EXPECT_EQ(read_file(outside), "keep");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scene.directory.file("not-there"))));
  EXPECT_EQ(checker::testing::tree_differences(before, checker::testing::snapshot_tree(scene.directory.path()),
                                               {"feedback", "feedback/judgemessage.txt", "feedback/score.txt",
                                                "feedback/judgeerror.txt"}),
            std::vector<std::string>{});

  Scene failing("finish 5 jury", "");
  std::filesystem::create_symlink(outside, failing.feedback + "judgeerror.txt");
  expect_seen(failing.run(PROBE, "icpc"),
              {5, "", judge_error("jury"), {{"judgeerror.txt", judge_error("jury")}}});
  EXPECT_EQ(read_file(outside), "keep");
}

// A reused feedback directory: the files an earlier run left under the
// names a run may write are gone, whatever this run writes, and every other
// file stays.
TEST(IcpcFaults, EarlierFeedbackFilesAreRemoved) {
  struct Row {
    const char* instructions;
    const char* output;
    Files expected;
  };
  const Row rows[] = {
      {"finish 0", "", {{"judgemessage.txt", "accepted\n"}}},
      {"finish 1 no", "", {{"judgemessage.txt", "wrong answer: no\n"}}},
      {"score 2 5 two", "", {{"judgemessage.txt", "partially correct: two\n"}, {"score.txt", "2\n"}}},
      {"fraction 2 5 two", "", {{"judgemessage.txt", "partially correct: two\n"}, {"score_multiplier.txt", "0.4\n"}}},
      {"finish 5 jury", "", {{"judgeerror.txt", judge_error("jury")}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.instructions);
    Scene scene(row.instructions, row.output);
    for (const char* name : {"judgemessage.txt", "judgeerror.txt", "score.txt", "score_multiplier.txt", "teammessage.txt"})
      write_file(scene.feedback + name, std::string("earlier ") + name + "\n");
    write_file(scene.feedback + "notes.txt", "the judge's own");
    Seen seen = scene.run(PROBE, "icpc");
    Files expected = row.expected;
    expected["notes.txt"] = "the judge's own";
    EXPECT_EQ(seen.feedback, expected);
  }
}

// A temporary file a killed run left in the feedback directory goes with
// the next run; one whose writer still holds its lock stays, as does any
// file of another name.
TEST(IcpcFaults, TemporariesOfEndedRunsRemoved) {
  Scene scene("finish 0", "");
  write_file(scene.feedback + ".checker-partial-4194303-0", "accepted\n");
  std::string live = scene.feedback + ".checker-partial-4194303-1";
  write_file(live, "wrong answer\n");
  int held = open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_NE(held, -1);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  write_file(scene.feedback + ".checker-partial-1-x", "");
  Seen seen = scene.run(PROBE, "icpc");
  close(held);
  EXPECT_EQ(seen.feedback, (Files{{"judgemessage.txt", "accepted\n"},
                                  {".checker-partial-4194303-1", "wrong answer\n"},
                                  {".checker-partial-1-x", ""}}));
}

// A judged file under a feedback file's name, by that name, a hard link or
// a symbolic link: the call is the judge's error, and nothing in the
// feedback directory is written or removed.
TEST(IcpcFaults, JudgedFileUnderAFeedbackFileName) {
  struct Row {
    const char* judged;  // "input", "answer" or "output"
    const char* how;     // "name", "hard link" or "symlink"
    const char* feedback_name;
  };
  const Row rows[] = {
      {"answer", "name", "judgemessage.txt"}, {"answer", "hard link", "judgeerror.txt"},
      {"input", "symlink", "score.txt"},      {"input", "name", "teammessage.txt"},
      {"output", "hard link", "judgemessage.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.judged) + " " + row.how + " " + row.feedback_name);
    Scene scene("finish 0", "output bytes\n", "answer bytes\n");
    std::string at = scene.feedback + row.feedback_name;
    std::string judged = row.judged == std::string("input") ? scene.input
                         : row.judged == std::string("answer") ? scene.answer : scene.output;
    if (row.how == std::string("name")) {
      std::filesystem::rename(judged, at);
      judged = at;
    } else if (row.how == std::string("hard link")) {
      std::filesystem::create_hard_link(judged, at);
    } else {
      std::filesystem::create_symlink(judged, at);
    }
    Files before = files_in(scene.feedback);
    std::string input = row.judged == std::string("input") ? judged : scene.input;
    std::string answer = row.judged == std::string("answer") ? judged : scene.answer;
    RunOptions options;
    options.arguments = {"--protocol=icpc", input, answer, scene.feedback};
    std::string output = scene.output;
    options.in_child = [output] {
      int descriptor = open(output.c_str(), O_RDONLY);
      if (descriptor < 0 || dup2(descriptor, 0) != 0) _exit(126);
    };
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.stdout_bytes, "");
    EXPECT_EQ(result.stderr_bytes,
              judge_error(std::string("a judged file is in the feedback directory as ") + row.feedback_name));
    EXPECT_EQ(files_in(scene.feedback), before);
  }
}

// A feedback file that cannot take its name: the verdict never reaches the
// judge as one, and standard error says why.
TEST(IcpcFaults, FeedbackFileCannotBeWritten) {
  Scene scene("finish 0", "42");
  std::filesystem::create_directory(scene.feedback + "judgemessage.txt");
  expect_seen(scene.run(PROBE, "icpc"),
              {5, "", judge_error("cannot write the feedback file judgemessage.txt: Is a directory"),
               {{"judgemessage.txt", "<other>"}}});
}

TEST(IcpcFaults, StandardInputClosedOrATerminal) {
  checker::testing::Terminal terminal;
  ASSERT_TRUE(terminal.ready()) << "no pseudo-terminal";
  int slave = terminal.slave();
  struct Row {
    const char* name;
    std::function<void()> in_child;
    std::string reason;
  };
  const Row rows[] = {
      {"closed", [] { close(0); }, "standard input, which holds the output, is closed"},
      {"terminal", [slave] { dup2(slave, 0); }, "standard input, which holds the output, is a terminal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Scene scene("finish 0", "");
    RunOptions options;
    options.arguments = {"--protocol=icpc", scene.input, scene.answer, scene.feedback};
    options.in_child = row.in_child;
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.stderr_bytes, judge_error(row.reason));
    EXPECT_EQ(files_in(scene.feedback), (Files{{"judgeerror.txt", judge_error(row.reason)}}));
  }
}

// The output on standard input, a pipe or a file, read across the reader's
// blocks to its very end: the extra byte after a long blank tail is found
// either way, and a plain tail is accepted.
TEST(IcpcFaults, OutputFromAPipeOrAFile) {
  const std::string blank_tail(700 * 1024 + 3, ' ');
  for (bool extra : {false, true}) {
    std::string output = "line\n" + blank_tail + (extra ? "x" : "");
    Seen expected = extra ? Seen{43, "", "", {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}}
                          : Seen{42, "", "", {{"judgemessage.txt", "accepted\n"}}};
    {
      SCOPED_TRACE(extra ? "pipe, extra" : "pipe");
      expect_seen(Scene("read-output 0", output).run(PROBE, "icpc"), expected);
    }
    {
      SCOPED_TRACE(extra ? "file, extra" : "file");
      Scene scene("read-output 0", output);
      std::string path = scene.output;
      RunOptions options;
      options.arguments = {"--protocol=icpc", scene.input, scene.answer, scene.feedback};
      options.in_child = [path] {
        int descriptor = open(path.c_str(), O_RDONLY);
        dup2(descriptor, 0);
      };
      RunResult result = run_program(PROBE, options);
      EXPECT_EQ(result.exit_code, expected.exit_code);
      EXPECT_EQ(result.stderr_bytes, "");
      EXPECT_EQ(files_in(scene.feedback), expected.feedback);
    }
  }
}

}  // namespace

namespace {

// finish_with_score under the native protocol: the points figure in the
// code, as partial_points makes it; a whole score is acceptance.
// A comment written once: in UTF-8 it reaches the native report in code
// page 866, a character code page 866 lacks as the escapes of its UTF-8
// bytes; in code page 866 it stays as written.
TEST(NativeComments, UTF8ArrivesInCodePage866) {
  using checker::testing::cp866_of;
  struct Row {
    std::string instructions;
    std::string console;
  };
  const Row rows[] = {
      {"finish 1 Ожидалось 7", cp866_of("WA Неверный ответ Ожидалось 7 \r\n")},
      {"finish 1 café\t€", cp866_of("WA Неверный ответ caf\\xC3\\xA9\\x09\\xE2\\x82\\xAC \r\n")},
      {"finish 1 " + cp866_of("Ожидалось 7"), cp866_of("WA Неверный ответ Ожидалось 7 \r\n")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.instructions);
    Scene scene(row.instructions, "");
    RunOptions options;
    options.arguments = {scene.input, scene.output, scene.answer};
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.stderr_bytes, row.console);
  }
}

TEST(NativeScores, KOfNAsTheNativeCodes) {
  using checker::testing::cp866_of;
  struct Row {
    const char* instructions;
    int exit_code;
    std::string console;
  };
  const Row rows[] = {
      {"score 3 3 all", 0, "ok all \r\n"},
      {"score 1 4 a quarter", 7, cp866_of("PC1 Частично верный ответ a quarter \r\n")},
      {"fraction 1 4 a quarter", 7, cp866_of("PC1 Частично верный ответ a quarter \r\n")},
      {"fraction 4 4", 0, "ok  \r\n"},
      {"score 121 200", 127, cp866_of("PC121 Частично верный ответ  \r\n")},
      {"score 122 200", 5, cp866_of("ОШИБКА Оценка вне допустимых пределов: 122/200 \r\n")},
      {"score 5 4", 5, cp866_of("ОШИБКА Оценка вне допустимых пределов: 5/4 \r\n")},
      {"score 1 0", 5, cp866_of("ОШИБКА Оценка вне допустимых пределов: 1/0 \r\n")},
      // One text is shown natively: the judges' one.
      {"score 1 4 got 1|one of four", 7, cp866_of("PC1 Частично верный ответ got 1 \r\n")},
      {"two 1 expected 7|a different number", 1, cp866_of("WA Неверный ответ expected 7 \r\n")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.instructions);
    Scene scene(row.instructions, "");
    RunOptions options;
    options.arguments = {scene.input, scene.output, scene.answer};
    RunResult result = run_program(PROBE, options);
    EXPECT_EQ(result.exit_code, row.exit_code);
    EXPECT_EQ(result.stderr_bytes, row.console);
  }
}

}  // namespace

namespace {

// The ICPC input validator protocol, through the example validator: the
// input on standard input, 42 in silence for a valid one, 43 with the reason
// for an invalid one, a judge error for the validator's own faults.
TEST(InputValidator, ValidAndInvalidInputs) {
  const std::string VALIDATOR = INPUT_VALIDATOR;
  std::string many = "100000\n";
  for (int i = 0; i < 100000; ++i) {
    if (i > 0) many += ' ';
    many += std::to_string(i % 2 ? -1000000000 : 1000000000);
  }
  many += "\n";
  struct Row {
    std::string input;
    int exit_code;
    std::string standard_error;
  };
  const Row rows[] = {
      {"1\n5\n", 42, ""},
      {"3\n-1 0 1000000000\n", 42, ""},
      {many, 42, ""},
      {"", 43, "invalid input: line 1, column 1: expected an integer from 1 to 100000, found the end of the file\n"},
      {"2\n1  2\n", 43,
       "invalid input: line 2, column 3: expected an integer from -1000000000 to 1000000000, found a space\n"},
      {"2\n1 2 3\n", 43, "invalid input: line 2, column 4: expected a line end, found a space\n"},
      // The strict layout names the rule broken, and where.
      {"01\n5\n", 43,
       "invalid input: line 1, column 1: a leading zero: expected an integer from 1 to 100000, found \"01\"\n"},
      {"1\n-0\n", 43,
       "invalid input: line 2, column 1: \"-0\": expected an integer from -1000000000 to 1000000000, found \"-0\"\n"},
      {"2\n1 +5\n", 43,
       "invalid input: line 2, column 3: a plus sign: expected an integer from -1000000000 to 1000000000, found \"+5\"\n"},
      {"1\n-007\n", 43,
       "invalid input: line 2, column 1: a leading zero: expected an integer from -1000000000 to 1000000000, found "
       "\"-007\"\n"},
      {"1\n1e3\n", 43,
       "invalid input: line 2, column 1: an exponent: expected an integer from -1000000000 to 1000000000, found "
       "\"1e3\"\n"},
      // Lines end with LF alone: a CR anywhere is a rejection that says so.
      {"1\r\n5\n", 43, "invalid input: line 1, column 2: a carriage return: expected a line end, found \"\\x0D\"\n"},
      {"1\n5\r\n", 43, "invalid input: line 2, column 2: a carriage return: expected a line end, found \"\\x0D\"\n"},
      {"2\n5\r6\n", 43, "invalid input: line 2, column 2: a carriage return: expected a space, found \"\\x0D\"\n"},
      {"1\n\r5\n", 43,
       "invalid input: line 2, column 1: a carriage return: expected an integer from -1000000000 to 1000000000, "
       "found \"\\x0D\"\n"},
      {"1\n1000000001\n", 43,
       "invalid input: line 2, column 1: expected an integer from -1000000000 to 1000000000, found \"1000000001\"\n"},
      {"1\n5\n\n", 43, "invalid input: line 3, column 1: expected the end of the file, found a line end\n"},
      {"1\n5", 43, "invalid input: line 2, column 2: expected a line end, found the end of the file\n"},
      // The reader's files end at a byte 26; the validator still refuses one.
      {std::string("1\n5\n\x1a", 5), 43, "invalid input: a byte 26 (Ctrl-Z) in the input\n"},
      {std::string("1\n5\n\x1a junk", 10), 43, "invalid input: a byte 26 (Ctrl-Z) in the input\n"},
      {std::string("1\n5\0\n", 5), 43,
       "invalid input: line 2, column 1: expected an integer from -1000000000 to 1000000000, found \"5\\x00\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input.substr(0, 20));
    RunOptions options;
    options.stdin_bytes = row.input;
    RunResult result = run_program(VALIDATOR, options);
    EXPECT_EQ(result.exit_code, row.exit_code);
    EXPECT_EQ(result.stdout_bytes, "");
    EXPECT_EQ(result.stderr_bytes, row.standard_error);
  }
}

TEST(InputValidator, JudgeErrors) {
  const std::string VALIDATOR = INPUT_VALIDATOR;
  RunOptions flagged;
  flagged.arguments = {"strict"};
  flagged.stdin_bytes = "1\n5\n";
  RunResult result = run_program(VALIDATOR, flagged);
  EXPECT_EQ(result.exit_code, 5);
  EXPECT_EQ(result.stderr_bytes, "judge error: unknown flag strict\n");
  RunOptions closed;
  closed.in_child = [] { close(0); };
  result = run_program(VALIDATOR, closed);
  EXPECT_EQ(result.exit_code, 5);
  EXPECT_EQ(result.stderr_bytes, "judge error: standard input, which holds the input, is closed\n");
}

}  // namespace

namespace {

// A score line that cannot reach the judge (standard output on /dev/full)
// leaves no verdict behind: CMS and ejudge read a failure, not a score.
TEST(ProtocolFaults, ScoreLineThatCannotBeWritten) {
  struct Row {
    const char* protocol;
    const char* instructions;
    int exit_code;
    std::string standard_error;
  };
  const Row rows[] = {
      {"cms", "finish 0", 5,
       "judge error: cannot write the score on standard output\n"
       "ADMIN_MESSAGE: judge error: cannot write the score on standard output\n"},
      {"cms", "score 1 2", 5,
       "judge error: cannot write the score on standard output\n"
       "ADMIN_MESSAGE: judge error: cannot write the score on standard output\n"},
      {"ejudge", "score 1 2", 6, "judge error: cannot write the score on standard output\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.protocol) + " " + row.instructions);
    RunOptions options;
    options.extra_environment = {"EJUDGE_MAX_SCORE=10"};
    options.in_child = [] {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    };
    Seen seen = Scene(row.instructions, "").run(PROBE, row.protocol, options);
    EXPECT_EQ(seen.exit_code, row.exit_code);
    EXPECT_EQ(seen.standard_error, row.standard_error);
  }
}

}  // namespace

namespace {

// The words after the feedback directory are the checker's declared options
// in their ICPC spelling: the reals stock checker takes the default
// validator's flags, and a flag it does not take, or one short of its
// value, is a judge error naming it, never a rejection.
TEST(IcpcFaults, FlagsAreTheCheckersOptions) {
  const std::string REALS = REALS_BINARY;
  struct Row {
    std::vector<std::string> flags;
    Seen seen;
  };
  const std::string unequal =
      "token 2 (output line 1, column 5; answer line 1, column 5): expected \"1\", found \"1.0005\"";
  const Row rows[] = {
      {{},
       {43, "", "",
        {{"judgemessage.txt", "wrong answer: " + unequal +
                                  "; absolute error 0.0004999999999999449 > 1e-06, relative error 0.0004999999999999449 > 1e-06\n"},
         {"teammessage.txt",
          "wrong answer: token 2 (output line 1, column 5; answer line 1, column 5): a different number\n"}}}},
      {{"float_tolerance", "1e-3"}, {42, "", "", {{"judgemessage.txt", "accepted\n"}}}},
      {{"float_absolute_tolerance", "1e-3"}, {42, "", "", {{"judgemessage.txt", "accepted\n"}}}},
      {{"float_tolerance", "1e-3", "case_sensitive"},
       {43, "", "",
        {{"judgemessage.txt",
          "wrong answer: token 1 (output line 1, column 1; answer line 1, column 1): expected \"yes\", found \"Yes\"\n"},
         {"teammessage.txt",
          "wrong answer: token 1 (output line 1, column 1; answer line 1, column 1): a different token\n"}}}},
      {{"bogus"}, {5, "", judge_error("unknown option bogus"), {{"judgeerror.txt", judge_error("unknown option bogus")}}}},
      {{"float_tolerance"},
       {5, "", judge_error("option float_tolerance needs a value"),
        {{"judgeerror.txt", judge_error("option float_tolerance needs a value")}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags.empty() ? "no flags" : row.flags[0]);
    Scene scene("", "Yes 1.0005\n", "yes 1\n");
    RunOptions options;
    options.arguments = row.flags;
    expect_seen(scene.run(REALS, "icpc", options), row.seen);
  }
}

}  // namespace

namespace {

// Standard input on a file that the judge has read into already: positions
// count from where standard input starts, past the reader's first buffer too.
TEST(IcpcFaults, StandardInputStartingInsideAFile) {
  const std::string TOKENS = TOKENS_BINARY;
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "a\n";
  Scene scene("", "JUNK\nJUNK\n" + lines + "Yes\n", lines + "yes\n");
  std::string path = scene.output;
  RunOptions options;
  options.arguments = {"--protocol=icpc", scene.input, scene.answer, scene.feedback, "case_sensitive"};
  options.in_child = [path] {
    int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0 || lseek(descriptor, 10, SEEK_SET) != 10 || dup2(descriptor, 0) < 0) _exit(126);
  };
  RunResult result = run_program(TOKENS, options);
  EXPECT_EQ(result.exit_code, 43);
  EXPECT_EQ(files_in(scene.feedback),
            (Files{{"judgemessage.txt", "wrong answer: token 100001 (output line 100001, column 1; answer line "
                                        "100001, column 1): expected \"yes\", found \"Yes\"\n"},
                   {"teammessage.txt", "wrong answer: token 100001 (output line 100001, column 1; answer line "
                                       "100001, column 1): a different token\n"}}));
}

}  // namespace

namespace {

// Under CMS and ejudge standard output carries the score: what the checker
// prints there itself, flushed at once or at the end, goes to standard error,
// and standard output holds the score line alone.
TEST(ProtocolFaults, CheckersOwnStandardOutputNeverReachesTheScore) {
  struct Row {
    const char* protocol;
    const char* instructions;
    std::string score;  // standard output
    std::string message;  // standard error after the printed bytes
  };
  const Row rows[] = {
      {"cms", "stdout-now 0 7\n", "1\n", "7\nADMIN_MESSAGE: accepted: 7 (score 1)\n"},
      {"cms", "stdout 1 7\n", "0\n", "7\nADMIN_MESSAGE: wrong answer: 7 (score 0)\n"},
      {"ejudge", "stdout-now 0 7\n", "", "accepted: 7\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.protocol) + " " + row.instructions);
    Scene scene(row.instructions, "", "");
    Seen seen = scene.run(PROBE, row.protocol);
    EXPECT_EQ(seen.standard_output, row.score);
    std::string flushed_first = std::string(row.instructions).rfind("stdout-now", 0) == 0 ? "7" : "";
    std::string flushed_last = flushed_first.empty() ? "7" : "";
    EXPECT_EQ(seen.standard_error, flushed_first + row.message + flushed_last);
  }
}

// ejudge calls `checker <input> <output>` for a problem configured without
// an answer. A checker that requires the answer cannot check there: the run
// is "check failed" whatever the output holds, an empty one included.
TEST(EjudgeFaults, RequiredAnswerNotGiven) {
  const std::string TOKENS = TOKENS_BINARY;
  for (const char* output : {"", "42\n"}) {
    SCOPED_TRACE(output);
    Scene scene("", output, "42\n");
    RunOptions options;
    options.arguments = {"--protocol=ejudge", scene.input, scene.output};
    RunResult result = run_program(TOKENS, options);
    EXPECT_EQ(result.exit_code, 6);
    EXPECT_EQ(result.stdout_bytes, "");
    EXPECT_EQ(result.stderr_bytes,
              judge_error("the required answer file is not given: the call names only the input and the output"));
  }
  // Given but missing, it is named.
  Scene scene("", "42\n");
  std::filesystem::remove(scene.answer);
  RunOptions options;
  options.arguments = {"--protocol=ejudge", scene.input, scene.output, scene.answer};
  RunResult result = run_program(TOKENS, options);
  EXPECT_EQ(result.exit_code, 6);
  EXPECT_EQ(result.stderr_bytes, judge_error("the required answer file is missing (" + scene.answer + ")"));
}

// Natively, a word after the three files that is one of the checker's own
// options is an option out of place: the run fails, and no file of that
// name is made. Any other word is the result file's name, as it always is.
TEST(NativeFaults, OptionAfterTheFiles) {
  using checker::testing::cp866_of;
  const std::string TOKENS = TOKENS_BINARY;
  struct Row {
    std::string program;
    std::string word;
    int exit_code;
    std::string console;  // empty: the word names the result file, which holds the verdict
  };
  const Row rows[] = {
      {TOKENS, "--ignore-case", 5,
       cp866_of("ОШИБКА option --ignore-case comes after the file names; options come before them \r\n")},
      {TOKENS, "--float_tolerance=1e-3", 5,
       cp866_of("ОШИБКА option --float_tolerance comes after the file names; options come before them \r\n")},
      {TOKENS, "--colour", 0, ""},
      {TOKENS, "ignore-case", 0, ""},
      // A checker that declares no options takes every fourth word as the result file.
      {FIRST_LINE, "--ignore-case", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program + " " + row.word);
    Scene scene("42\n", "42\n", "42\n");
    RunOptions options;
    options.arguments = {scene.input, scene.output, scene.answer, row.word};
    std::string directory = scene.directory.path();
    options.in_child = [directory] {
      if (chdir(directory.c_str()) != 0) _exit(126);
    };
    RunResult result = run_program(row.program, options);
    EXPECT_EQ(result.exit_code, row.exit_code);
    std::optional<std::string> written = read_file(scene.directory.file(row.word));
    if (row.console.empty()) {
      EXPECT_EQ(result.stderr_bytes, "");
      ASSERT_TRUE(written.has_value());
      EXPECT_EQ(written->substr(0, 20), ".Result Number = 0\r\n");
    } else {
      EXPECT_EQ(result.stderr_bytes, row.console);
      EXPECT_FALSE(written.has_value());
    }
  }
}

}  // namespace
