/*
 * Runs a validator once with the input file as its standard input, then compares the signal or
 * exit code and both output streams with what the kind wants, collecting the mismatches as text
 * instead of stopping at the first.
 */
#include "validator_inputs.h"

#include <fcntl.h>
#include <unistd.h>

#include "process.h"
#include "protocol.h"

namespace checker::cases {

std::vector<std::string> run_validator(const std::string& validator, const std::vector<std::string>& flags,
                                       const std::string& input, InputKind kind) {
  testing::RunOptions options;
  options.arguments = flags;
  // An input that cannot be opened ends the child with 126, which is neither 42 nor 43, so it
  // shows as a difference for both kinds.
  options.in_child = [input] {
    int descriptor = open(input.c_str(), O_RDONLY);
    if (descriptor < 0 || dup2(descriptor, 0) < 0) _exit(126);
  };
  testing::RunResult run = testing::run_program(validator, options);
  std::vector<std::string> differences;
  const std::string where = kind == InputKind::accepted ? "accepted input" : "rejected input";
  int wanted = kind == InputKind::accepted ? 42 : 43;
  if (run.signal != 0)
    differences.push_back(where + ": killed by signal " + std::to_string(run.signal) + ", expected exit code " +
                          std::to_string(wanted));
  else if (run.exit_code != wanted)
    differences.push_back(where + ": exit code " + std::to_string(run.exit_code) + ", expected " +
                          std::to_string(wanted) + "; standard error " + shown(run.stderr_bytes));
  if (!run.stdout_bytes.empty()) differences.push_back(where + ": standard output " + shown(run.stdout_bytes));
  if (kind == InputKind::accepted && !run.stderr_bytes.empty())
    differences.push_back(where + ": standard error " + shown(run.stderr_bytes));
  const std::string head = "invalid input: ";
  const std::string& line = run.stderr_bytes;
  // The first newline must also be the last byte: in "invalid input: a\nb\n" it stands at index 16
  // while the last byte is at 18, so two lines are refused.
  bool one_line = line.size() > head.size() && line.ends_with('\n') && line.find('\n') == line.size() - 1;
  if (kind == InputKind::rejected && (!one_line || line.rfind(head, 0) != 0))
    differences.push_back(where + ": standard error " + shown(line) + ", expected one line \"" + head + "REASON\"");
  return differences;
}

}  // namespace checker::cases
