// The checker under an address-space limit, swept from where the program
// cannot even be loaded to a little past where it first has room: at every step the
// run must end in a verdict (the right one, or a failure of the checking),
// never by a signal.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "process.h"
#include "verdict_texts.h"

namespace checker::testing {
namespace {

using namespace texts;

constexpr rlim_t STEP = rlim_t{32} << 10;
constexpr rlim_t CEILING = rlim_t{256} << 20;
// Past the first accepted run, the sweep goes on this far: the program's
// own allocations come after loading and may fail a little above it.
constexpr rlim_t BEYOND_FIRST_VERDICT = rlim_t{4} << 20;

// The dynamic loader, the C library's own start-up in a static binary, or a
// sanitizer's runtime, gave up before the checker's own code ran.
bool did_not_start(const RunResult& run) {
  return (run.exit_code == 127 &&
          (run.stderr_bytes.find("error while loading shared libraries") != std::string::npos ||
           run.stderr_bytes.rfind("Fatal glibc error: ", 0) == 0 ||
           run.stderr_bytes == "out of memory\n")) ||
         run.stderr_bytes.find("Sanitizer") != std::string::npos;
}

// A static binary has no loader to report a failure: the C library starts
// itself, and when its first allocations fail it reports one with exit code
// 127 or dies by a signal, at a few limits just above the exec's own. Such
// a binary has started once a run got as far as the checker's own code.
constexpr bool STATIC_BINARY = FIRST_LINE_STATIC;

bool is_failure_line(const std::string& bytes) {
  std::string head = cp866_of(FAILURE) + " ";
  return bytes.rfind(head, 0) == 0 && bytes.size() >= head.size() + 3 &&
         bytes.compare(bytes.size() - 3, 3, " \r\n") == 0;
}

TEST(MemoryLimit, EveryAddressSpaceLimitEndsInAVerdict) {
  TemporaryDirectory directory;
  RunOptions options;
  options.arguments = {directory.write("input.txt", "7\r\n"), directory.write("output.txt", "42\r\n"),
                       directory.write("answer.txt", "42\r\n")};
  const std::string accepted = console_line(ACCEPTED, "");

  rlim_t first_verdict = 0;
  int wrong_ends = 0;
  // Under the smallest limits the kernel cannot finish the exec and kills
  // the new process before any of its code runs; the sweep counts from the
  // first run that ended on its own.
  bool started = false;
  for (rlim_t limit = STEP; limit <= CEILING; limit += STEP) {
    if (first_verdict != 0 && limit > first_verdict + BEYOND_FIRST_VERDICT) break;
    options.in_child = [limit] {
      const rlimit space{limit, limit};
      if (setrlimit(RLIMIT_AS, &space) != 0) _exit(125);
    };
    RunResult run = run_program(FIRST_LINE_BINARY, options);
    started = started || (STATIC_BINARY ? run.signal == 0 && !did_not_start(run)
                                        : run.signal == 0 || !run.stderr_bytes.empty());
    if (!started) continue;
    if (run.signal == 0 && did_not_start(run)) continue;
    if (run.signal == 0 && run.exit_code == 0 && run.stderr_bytes == accepted) {
      if (first_verdict == 0) first_verdict = limit;
      continue;
    }
    if (run.signal == 0 && run.exit_code == 5 && is_failure_line(run.stderr_bytes)) continue;
    ++wrong_ends;
    ADD_FAILURE() << "limit " << (limit >> 10) << " KiB: "
                  << (run.signal != 0 ? "killed by signal " + std::to_string(run.signal)
                                      : "exit code " + std::to_string(run.exit_code))
                  << ", stderr: " << run.stderr_bytes.substr(0, 120);
    if (wrong_ends >= 3) break;  // the rest say the same
  }
  // A sweep that never saw an accepted run proved nothing: it fails. (A
  // sanitizer build reserves more address space than the ceiling; the
  // sanitizer step leaves this test to the normal build.)
  if (wrong_ends == 0 && first_verdict == 0)
    ADD_FAILURE() << "the checker never ran under a limit up to " << (CEILING >> 20)
                  << " MiB, so no limit was shown to end in a verdict";
}

TEST(MemoryLimit, UnorderedAnswerOverTheLimitSaysSo) {
  // Three million distinct tokens take some 100 MiB to hold; under 48 MiB of
  // address space the checker runs, reads, and runs out of memory for them.
  TemporaryDirectory directory;
  std::string answer;
  for (int token = 0; token < 3000000; ++token) answer += std::to_string(token) + "\n";
  RunOptions options;
  options.arguments = {directory.write("input.txt", ""), directory.write("output.txt", "1\n"),
                       directory.write("answer.txt", answer)};
  options.in_child = [] {
    const rlimit space{rlim_t{48} << 20, rlim_t{48} << 20};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(125);
  };
  RunResult run = run_program(UNORDERED_BINARY, options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 5);
  EXPECT_EQ(run.stderr_bytes, console_line(FAILURE, "out of memory holding the answer's tokens"));
}

}  // namespace
}  // namespace checker::testing
