// Multi-pass judging as an ICPC judge runs it: the validator is run once a
// pass, the feedback directory kept between passes, and after each pass
// the test reads the exit code, standard error and every file of the
// feedback directory (so a file that must be absent shows when present).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "directory_files.h"
#include "process.h"

namespace {

using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;
using checker::testing::write_file;

const std::string PROBE = PASS_PROBE;
const std::string INTERACTOR = PASS_INTERACTOR;
const std::string CODEC = CODEC_VALIDATOR;
const std::string CODEC_DATA = CODEC_DIRECTORY "/data";
const std::string CODEC_CASES = CODEC_DIRECTORY "/cases";
const std::string BASE26 = CODEC_BASE26;
const std::string FORGETS = CODEC_FORGETS;

using checker::testing::files_in;
using Files = checker::testing::DirectoryFiles;

// What the judge reads after one pass.
struct Seen {
  int exit_code = -1;
  std::string standard_error;
  Files feedback;
  friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "exit " << seen.exit_code << ", stderr \"" << seen.standard_error << "\", files {";
  for (const auto& [name, bytes] : seen.feedback) *out << name << ": \"" << bytes << "\" ";
  *out << "}";
}

std::string judge_error(const std::string& reason) { return "judge error: " + reason + "\n"; }

// One test case of a multi-pass problem: its input and answer, and the
// feedback directory every pass shares.
struct Judging {
  TemporaryDirectory directory;
  std::string input;
  std::string answer;
  std::string feedback;
  int passes = 0;
  std::string last_standard_output;  // what the last pass wrote there: an interactor's messages

  explicit Judging(const std::string& input_bytes, const std::string& answer_bytes = "")
      : input(directory.write("input", input_bytes)),
        answer(directory.write("answer", answer_bytes)),
        feedback(directory.file("feedback") + "/") {
    std::filesystem::create_directory(feedback);
  }

  // Runs `validator` on `output` as the judge calls it, with `pass_input`
  // as its input file.
  Seen pass(const std::string& validator, const std::string& pass_input, const std::string& output,
            const std::string& protocol = "icpc") {
    RunOptions options;
    options.arguments = {"--protocol=" + protocol, pass_input, answer, feedback};
    if (protocol != "icpc") {
      std::string output_path = directory.write("output", output);
      if (protocol == "cms") options.arguments = {"--protocol=cms", pass_input, answer, output_path};
      else options.arguments = {"--protocol=" + protocol, pass_input, output_path, answer};
    }
    options.stdin_bytes = output;
    RunResult result = run_program(validator, options);
    EXPECT_EQ(result.signal, 0);
    last_standard_output = result.stdout_bytes;
    return {result.exit_code, result.stderr_bytes, files_in(feedback)};
  }

  // The judge's next pass: nextpass.in moved out of the feedback directory
  // to be the pass's input, as problemtools and BAPCtools do.
  std::string take_next_input() {
    std::string moved = directory.file("pass" + std::to_string(++passes) + ".in");
    std::filesystem::rename(feedback + "nextpass.in", moved);
    return moved;
  }
};

// The output of the submission `program` of "codec" on `input`.
std::string submission_output(const std::string& program, const std::string& input) {
  RunOptions options;
  options.stdin_bytes = read_file(input).value();
  RunResult result = run_program(program, options);
  EXPECT_EQ(result.exit_code, 0);
  return result.stdout_bytes;
}

// The case directories of "codec": `input`, `answer` and `output.N`, the
// output of pass N; `exits`, the exit code of each pass run, one a line;
// `after_pass_N/`, every file the feedback directory holds after pass N.
// The judge runs pass N + 1 only after an exit 42 that left nextpass.in.
TEST(MultiPass, CodecCases) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CODEC_CASES)) {
    std::string cases = entry.path().string();
    SCOPED_TRACE(cases);
    ++count;
    Judging judging(read_file(cases + "/input").value(), read_file(cases + "/answer").value());
    std::string exits = read_file(cases + "/exits").value();
    std::string pass_input = judging.input;
    int pass = 1;
    for (;; ++pass) {
      std::string output = read_file(cases + "/output." + std::to_string(pass)).value();
      Seen seen = judging.pass(CODEC, pass_input, output);
      std::size_t line_end = exits.find('\n');
      ASSERT_NE(line_end, std::string::npos) << "pass " << pass << " has no exit code";
      EXPECT_EQ(seen, (Seen{std::stoi(exits.substr(0, line_end)), "", files_in(cases + "/after_pass_" + std::to_string(pass))}))
          << "pass " << pass;
      exits.erase(0, line_end + 1);
      if (seen.exit_code != 42 || !seen.feedback.contains("nextpass.in")) break;
      pass_input = judging.take_next_input();
    }
    EXPECT_EQ(exits, "") << "passes expected after pass " << pass;
    EXPECT_FALSE(std::filesystem::exists(cases + "/output." + std::to_string(pass + 1)));
  }
  EXPECT_GE(count, 1u);
}

// The example problem, both passes: the number kept in the state, the word
// handed over in nextpass.in, each pass's judge message appended.
TEST(MultiPass, CodecPassOneAndPassTwo) {
  std::string input = read_file(CODEC_DATA + "/secret/1.in").value();
  std::string answer = read_file(CODEC_DATA + "/secret/1.ans").value();
  const std::string pass_one_message = "accepted: pass 1: 1000000000000000000 encoded as kmluxinkecojo\n";
  // The judge hands nextpass.in over moved out of the directory, or by
  // its own name there.
  for (bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "moved" : "in place");
    Judging judging(input, answer);
    Seen first = judging.pass(CODEC, judging.input, submission_output(BASE26, judging.input));
    EXPECT_EQ(first, (Seen{42, "", {{"judgemessage.txt", pass_one_message},
                                    {".checker-pass", "pass 2\ninteger number 1000000000000000000\n"},
                                    {"nextpass.in", "decode\nkmluxinkecojo\n"}}}));
    std::string second_input = moved ? judging.take_next_input() : judging.feedback + "nextpass.in";
    Seen second = judging.pass(CODEC, second_input, submission_output(BASE26, second_input));
    EXPECT_EQ(second, (Seen{42, "", {{"judgemessage.txt",
                                      pass_one_message + "accepted: pass 2: kmluxinkecojo decoded as 1000000000000000000\n"}}}));
  }
  // A submission that loses the number: accepted pass 1, rejected pass 2.
  Judging judging(input, answer);
  Seen first = judging.pass(CODEC, judging.input, submission_output(FORGETS, judging.input));
  EXPECT_EQ(first.exit_code, 42);
  EXPECT_EQ(first.feedback.at("nextpass.in"), "decode\na\n");
  std::string second_input = judging.take_next_input();
  Seen second = judging.pass(CODEC, second_input, submission_output(FORGETS, second_input));
  EXPECT_EQ(second, (Seen{43, "", {{"judgemessage.txt",
                                    "accepted: pass 1: 1000000000000000000 encoded as a\n"
                                    "wrong answer: pass 2: a decoded as 1, not 1000000000000000000\n"}}}));
}

// Pass 1's own endings: no next pass beside a rejection, a bad next input
// is the jury's fault (nextpass.in, which the check read, stays beside the
// judge error), and a validator's mistake is a judge error.
TEST(MultiPass, WhatAPassRequestEndsIn) {
  struct Row {
    const char* instructions;
    const char* output;
    int exit_code;
    Files feedback;  // judgeerror.txt is the standard error's line
  };
  const std::string next = "/nextpass.in)";
  const Row rows[] = {
      {"1 ask 5\\n", "", 42, {{"judgemessage.txt", "accepted: asks\n"}, {".checker-pass", "pass 2\n"}, {"nextpass.in", "5\n"}}},
      // Output left after what was read is the contestant's rejection.
      {"1 ask 5\\n", "more", 43, {{"judgemessage.txt", "wrong output format: extra output after the answer\n"}}},
      {"1 ask 500\\n", "", 5, {{"nextpass.in", "500\n"}}},
      {"1 ask 5", "", 5, {{"nextpass.in", "5"}}},
      {"1 name two words", "", 5, {}},
      {"1 keep\n2 load absent", "", 42, {{"judgemessage.txt", "accepted: kept\n"}, {"nextpass.in", "1\n"},
                                           {".checker-pass", std::string("pass 2\ninteger n 7\ntext t 7\na b\nc") + '\0' +
                                                             "\xff\ninteger m 9223372036854775807\n"}}},
  };
  const std::string errors[] = {
      "",
      "",
      "judge error: line 1, column 1: expected an integer from 1 to 100, found \"500\" (",
      "judge error: line 1, column 2: expected a line end, found the end of the file (",
      "judge error: \"two words\" is no name for a pass state value (1 to 64 letters, digits, _ and -)\n",
      "",
  };
  for (std::size_t at = 0; at < std::size(rows); ++at) {
    const Row& row = rows[at];
    SCOPED_TRACE(row.instructions);
    Judging judging(std::string(row.instructions) + "\n");
    Seen seen = judging.pass(PROBE, judging.input, row.output);
    EXPECT_EQ(seen.exit_code, row.exit_code);
    Files expected = row.feedback;
    if (row.exit_code == 5) {
      // The reader names the file it read: the feedback directory's nextpass.in.
      std::string error = errors[at];
      if (error.back() == '(') error += judging.feedback + "nextpass.in)\n";
      EXPECT_EQ(seen.standard_error, error);
      expected["judgeerror.txt"] = error;
    } else {
      EXPECT_EQ(seen.standard_error, "");
    }
    EXPECT_EQ(seen.feedback, expected);
  }
}

// Under the other protocols a pass request is a judge error.
TEST(MultiPass, OtherProtocolsRefuseIt) {
  for (const char* protocol : {"native", "cms", "ejudge"}) {
    SCOPED_TRACE(protocol);
    Judging judging("1 ask 5\\n\n");
    Seen seen = judging.pass(PROBE, judging.input, "", protocol);
    EXPECT_EQ(seen.exit_code, std::string(protocol) == "ejudge" ? 6 : 5);
    EXPECT_NE(seen.standard_error.find("another pass was asked for under the " + std::string(protocol) +
                                       " protocol: multi-pass judging is ICPC's only"),
              std::string::npos)
        << seen.standard_error;
  }
}

// The state from pass to pass: every value as saved, the last of a name
// winning, and what pass 2 finds missing; a third pass gets number 3.
TEST(MultiPass, StateKeptFromPassToPass) {
  struct Row {
    const char* instructions;
    Seen second;
  };
  const Row rows[] = {
      {"1 keep\n2 show", {42, "", {{"judgemessage.txt", "accepted: kept\naccepted: n=7;t=x6120620a6300ff;m=9223372036854775807;\n"}}}},
      {"1 keep\n2 load absent", {5, judge_error("the pass state holds no integer \"absent\""),
                                   {{"judgemessage.txt", "accepted: kept\n"},
                                    {"judgeerror.txt", judge_error("the pass state holds no integer \"absent\"")}}}},
      {"1 keep\n2 load t", {5, judge_error("the pass state holds no integer \"t\""),
                              {{"judgemessage.txt", "accepted: kept\n"},
                               {"judgeerror.txt", judge_error("the pass state holds no integer \"t\"")}}}},
      {"1 ask 5\\n\n2 ask 6\\n", {42, "", {{"judgemessage.txt", "accepted: asks\naccepted: asks\n"},
                                            {".checker-pass", "pass 3\n"}, {"nextpass.in", "6\n"}}}},
      {"1 ask 5\\n\n2 finish 1", {43, "", {{"judgemessage.txt", "accepted: asks\nwrong answer: pass 2\n"}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.instructions);
    Judging judging(std::string(row.instructions) + "\n");
    ASSERT_EQ(judging.pass(PROBE, judging.input, "").exit_code, 42);
    // The instructions go on as the input of every pass.
    write_file(judging.feedback + "nextpass.in", std::string(row.instructions) + "\n");
    std::string second_input = judging.take_next_input();
    EXPECT_EQ(judging.pass(PROBE, second_input, ""), row.second);
  }
}

// An interactor asks for a pass as a validator does: the program's messages
// on standard input, the interactor's on standard output.
TEST(MultiPass, InteractorPassOneAndPassTwo) {
  for (const char* told : {"7\n", "8\n"}) {
    SCOPED_TRACE(told);
    Judging judging("5\n");
    EXPECT_EQ(judging.pass(INTERACTOR, judging.input, "6\n"),
              (Seen{42, "", {{"judgemessage.txt", "accepted: pass 1 told 6\n"}, {".checker-pass", "pass 2\n"},
                             {"nextpass.in", "6\n"}}}));
    EXPECT_EQ(judging.last_standard_output, "5\n");
    std::string second_input = judging.take_next_input();
    bool right = std::string(told) == "7\n";
    std::string second_message = right ? "accepted: pass 2 told 7\n" : "wrong answer: pass 2 told 8, not 7\n";
    EXPECT_EQ(judging.pass(INTERACTOR, second_input, told),
              (Seen{right ? 42 : 43, "", {{"judgemessage.txt", "accepted: pass 1 told 6\n" + second_message}}}));
    EXPECT_EQ(judging.last_standard_output, "6\n");
  }
}

// What an earlier run left: a first pass (no state file) starts afresh, a
// stale nextpass.in goes in every pass, and a state file the library did
// not write is a judge error that leaves the directory as it was.
TEST(MultiPass, EarlierFilesInTheFeedbackDirectory) {
  {
    Judging judging("1 finish 0\n");
    write_file(judging.feedback + "nextpass.in", "stale\n");
    write_file(judging.feedback + "judgemessage.txt", "earlier\n");
    EXPECT_EQ(judging.pass(PROBE, judging.input, ""), (Seen{42, "", {{"judgemessage.txt", "accepted: pass 1\n"}}}));
  }
  {
    Judging judging("2 finish 0\n");
    write_file(judging.feedback + "nextpass.in", "stale\n");
    write_file(judging.feedback + "judgemessage.txt", "pass one\n");
    write_file(judging.feedback + "score.txt", "3\n");
    write_file(judging.feedback + ".checker-pass", "pass 2\n");
    EXPECT_EQ(judging.pass(PROBE, judging.input, ""),
              (Seen{42, "", {{"judgemessage.txt", "pass one\naccepted: pass 2\n"}}}));
  }
  for (const char* state : {"pass x\n", "pass 1\n", "pass 2\ninteger n\n", "pass 2\ntext t 9\nab\n", "pass 2"}) {
    SCOPED_TRACE(state);
    Judging judging("2 finish 0\n");
    write_file(judging.feedback + ".checker-pass", state);
    write_file(judging.feedback + "judgemessage.txt", "pass one\n");
    std::string error = judge_error("the feedback file .checker-pass is not a pass state this library wrote");
    EXPECT_EQ(judging.pass(PROBE, judging.input, ""),
              (Seen{5, error, {{"judgemessage.txt", "pass one\n"}, {".checker-pass", state}, {"judgeerror.txt", error}}}));
  }
}

}  // namespace
