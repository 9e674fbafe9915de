// Many checkers at once on one input and one answer file, each with its own
// output and result file: no run may see another's verdict or bytes.

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_tree_snapshot.h"
#include "process.h"
#include "verdict_texts.h"

namespace checker::testing {
namespace {

using namespace texts;

constexpr int RUNS = 64;

/// An output file's bytes and the verdict they must get.
struct Kind {
  const char* name;
  std::string output;  ///< empty: the output file is missing
  int code;
  const char* description;
  std::string comment;
};

std::vector<Kind> kinds() {
  return {
      {"accepted", "42\r\n \r\n", 0, ACCEPTED, ""},
      {"wrong answer", "43\r\n", 1, WRONG_ANSWER, ""},
      {"extra output", "42\r\nmore\r\n", 2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT)},
      {"line too long", std::string(300, 'x') + "\r\n", 2, WRONG_FORMAT, cp866_of(LINE_TOO_LONG)},
      {"missing output", "", 2, WRONG_FORMAT, ""},
  };
}

TEST(ConcurrentRuns, SixtyFourCheckersOnSharedFilesEachGetTheirOwnVerdict) {
  TemporaryDirectory directory;
  std::string input = directory.write("input.txt", "7\r\n");
  std::string answer = directory.write("answer.txt", "42\r\n");
  const std::vector<Kind> all_kinds = kinds();

  struct Run {
    const Kind* kind;
    RunOptions options;
    std::string result_path;  // empty: the verdict goes to the console
    RunResult result;
  };
  std::vector<Run> runs(RUNS);
  for (int i = 0; i < RUNS; ++i) {
    Run& run = runs[i];
    // Console and result file alternate, and each kind meets both.
    run.kind = &all_kinds[(i / 2) % all_kinds.size()];
    std::string output = directory.file("output-" + std::to_string(i) + ".txt");
    if (!run.kind->output.empty()) write_file(output, run.kind->output);
    run.options.arguments = {input, output, answer};
    if (i % 2 == 0) {
      run.result_path = directory.file("result-" + std::to_string(i) + ".txt");
      run.options.arguments.push_back(run.result_path);
    }
  }

  age_tree(directory.path());
  TreeSnapshot before = snapshot_tree(directory.path());
  {
    std::latch start(RUNS);
    std::vector<std::jthread> threads;
    for (Run& run : runs)
      threads.emplace_back([&run, &start] {
        start.arrive_and_wait();
        run.result = run_program(FIRST_LINE_BINARY, run.options);
      });
  }
  TreeSnapshot after = snapshot_tree(directory.path());

  std::set<std::string> written;
  for (int i = 0; i < RUNS; ++i) {
    const Run& run = runs[i];
    const Kind& kind = *run.kind;
    SCOPED_TRACE("run " + std::to_string(i) + ", " + kind.name +
                 (run.result_path.empty() ? ", console" : ", result file"));
    std::string comment = kind.output.empty()
                              ? with_name(FILE_MISSING, run.options.arguments[1])
                              : kind.comment;
    EXPECT_EQ(run.result.signal, 0);
    if (run.result_path.empty()) {
      EXPECT_EQ(run.result.exit_code, kind.code);
      EXPECT_EQ(run.result.stderr_bytes, console_line(kind.description, comment));
    } else {
      EXPECT_EQ(run.result.exit_code, 0);
      EXPECT_EQ(run.result.stderr_bytes, "");
      EXPECT_EQ(read_file(run.result_path), result_file_text(kind.code, kind.description, comment));
      written.insert("result-" + std::to_string(i) + ".txt");
    }
  }
  for (const std::string& change : tree_differences(before, after, written)) ADD_FAILURE() << change;
}

}  // namespace
}  // namespace checker::testing
