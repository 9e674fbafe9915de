// The stock checkers' hostile cases that no case directory can set up (a
// limit on descriptors), run under every protocol as its judge calls the
// checker: the verdict each judge reads, and a part of the comment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace checker::testing {
namespace {

enum class Verdict { ok, wrong_answer, wrong_format, fail };

struct StockRow {
  const char* name;
  const char* program;
  std::string output;
  std::string answer;
  /// An output accepted against the answer by the same code paths: the run
  /// with the fewest descriptors it is accepted with sets the row's limit.
  std::string accepted_output;
  /// The run gets no descriptor beyond the fewest with which the accepted
  /// output is accepted. Such a row runs under
  /// native, CMS and ejudge: an ICPC run needs two more for its feedback
  /// files after the judged files are read, and so has room for any single
  /// open while it reads them.
  bool no_spare_descriptor;
  Verdict verdict;
  /// A part of the comment the judge must find.
  std::string comment_part;
};

void PrintTo(const StockRow& row, std::ostream* out) { *out << row.name; }

const StockRow ROWS[] = {
    {"TokensWrongAnswerWithNoDescriptorToSpare", TOKENS_BINARY, "1 2 4\n", "1 2 3\n", "1 2 3\n", true,
     Verdict::wrong_answer, "token 3 (output line 1, column 5; answer line 1, column 5)"},
    {"RealsWrongAnswerWithNoDescriptorToSpare", REALS_BINARY, "1 2 4\n", "1 2 3\n", "1 2 3.0000001\n", true,
     Verdict::wrong_answer, "token 3 (output line 1, column 5; answer line 1, column 5)"},
};

/// What a judge of `protocol` reads after one run.
struct Seen {
  int exit_code = -1;
  int signal = 0;
  std::string standard_output;
  std::string texts;  ///< standard error and every feedback file, together
};

/// Runs the row's checker as `protocol`'s judge calls it, on `output_bytes`
/// and the row's answer, with at most `descriptors` descriptors (0: no limit).
Seen run_as_judge(const StockRow& row, const std::string& protocol, const std::string& output_bytes,
                  rlim_t descriptors) {
  TemporaryDirectory directory;
  std::string input = directory.write("input", "\n");
  std::string output = directory.write("output", output_bytes);
  std::string answer = directory.write("answer", row.answer);
  std::string feedback = directory.file("feedback");
  std::filesystem::create_directory(feedback);
  RunOptions options;
  options.arguments = {"--protocol=" + protocol};
  if (protocol == "icpc") {
    options.arguments.insert(options.arguments.end(), {input, answer, feedback + "/"});
    options.in_child = [output] {
      int descriptor = open(output.c_str(), O_RDONLY);
      if (descriptor < 0 || dup2(descriptor, 0) != 0) _exit(125);
      close(descriptor);
    };
  } else if (protocol == "cms") {
    options.arguments.insert(options.arguments.end(), {input, answer, output});
  } else {
    options.arguments.insert(options.arguments.end(), {input, output, answer});
  }
  if (descriptors > 0) {
    std::function<void()> earlier = options.in_child;
    options.in_child = [earlier, descriptors] {
      if (earlier) earlier();
      for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
      const rlimit limit{descriptors, descriptors};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
    };
  }
  RunResult run = run_program(row.program, options);
  Seen seen{run.exit_code, run.signal, run.stdout_bytes, run.stderr_bytes};
  for (const auto& entry : std::filesystem::directory_iterator(feedback))
    seen.texts += read_file(entry.path().string()).value_or("");
  return seen;
}

/// The exit code and standard output by which `protocol`'s judge reads `verdict`.
void expect_verdict(const Seen& seen, const std::string& protocol, Verdict verdict) {
  int exit_code = 0;
  const char* standard_output = "";
  bool accepted = verdict == Verdict::ok;
  if (protocol == "native") {
    exit_code = verdict == Verdict::ok ? 0 : verdict == Verdict::wrong_answer ? 1 : verdict == Verdict::wrong_format ? 2 : 5;
  } else if (protocol == "icpc") {
    exit_code = verdict == Verdict::fail ? 5 : accepted ? 42 : 43;
  } else if (protocol == "cms") {
    exit_code = verdict == Verdict::fail ? 5 : 0;
    if (verdict != Verdict::fail) standard_output = accepted ? "1\n" : "0\n";
  } else {
    exit_code = verdict == Verdict::ok ? 0 : verdict == Verdict::wrong_answer ? 5 : verdict == Verdict::wrong_format ? 4 : 6;
  }
  EXPECT_EQ(seen.signal, 0);
  EXPECT_EQ(seen.exit_code, exit_code);
  EXPECT_EQ(seen.standard_output, std::string(standard_output));
}

/// The fewest descriptors with which the row's checker accepts the row's
/// accepted output under `protocol` (a sanitizer's own checks may take some
/// too); 0 when none up to 32 will do.
rlim_t fewest_descriptors(const StockRow& row, const std::string& protocol) {
  for (rlim_t descriptors = 4; descriptors <= 32; ++descriptors) {
    Seen seen = run_as_judge(row, protocol, row.accepted_output, descriptors);
    int accepted = protocol == "icpc" ? 42 : 0;
    if (seen.signal == 0 && seen.exit_code == accepted && (protocol != "cms" || seen.standard_output == "1\n"))
      return descriptors;
  }
  return 0;
}

class StockProtocols : public ::testing::TestWithParam<StockRow> {};

TEST_P(StockProtocols, EachJudgeReadsTheVerdictOfItsRow) {
  const StockRow& row = GetParam();
  for (const char* protocol : {"native", "icpc", "cms", "ejudge"}) {
    if (row.no_spare_descriptor && std::string(protocol) == "icpc") continue;
    SCOPED_TRACE(protocol);
    rlim_t descriptors = 0;
    if (row.no_spare_descriptor) {
      descriptors = fewest_descriptors(row, protocol);
      ASSERT_NE(descriptors, 0u) << "no limit on descriptors lets the answer itself be accepted";
    }
    Seen seen = run_as_judge(row, protocol, row.output, descriptors);
    expect_verdict(seen, protocol, row.verdict);
    EXPECT_NE(seen.texts.find(row.comment_part), std::string::npos) << seen.texts;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, StockProtocols, ::testing::ValuesIn(ROWS),
                         [](const ::testing::TestParamInfo<StockRow>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace checker::testing
