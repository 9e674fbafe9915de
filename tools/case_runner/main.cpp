// Runs one case directory against one checker binary under one judge's
// protocol and says what differed; or writes a case's `expected` from what
// the checker does on it.
//
//   checker_case_runner [--protocol=NAME | --built-for=NAME] <checker> <case directory>
//   checker_case_runner --write-expected <checker> <case directory>
//   checker_case_runner --validate=accepted|rejected <validator> <input file> [flags...]
//
// --protocol=NAME runs the checker under NAME by a leading --protocol=NAME,
// --built-for=NAME runs a checker built for NAME alone, as that judge does,
// with no word of ours. --validate runs an ICPC input validator on one
// input that it must accept (exit 42, silent) or reject (exit 43, one line
// `invalid input: REASON`), with the flags after the file.
//
// Exit 0: the checker did what the case expects (with --write-expected: the
// file is written and the case passes natively). 1: it did not; each
// difference is a line on standard output (with --write-expected: the run
// showed no verdict, and nothing is written). 2: the command line or the
// case itself is wrong, or `expected` cannot be written.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "case.h"
#include "protocol.h"
#include "validator_inputs.h"

namespace {

constexpr int PASSED = 0;
constexpr int DIFFERED = 1;
constexpr int UNUSABLE = 2;

int usage() {
  std::fputs("usage: checker_case_runner [--protocol=NAME | --built-for=NAME] <checker> <case directory>\n"
             "       checker_case_runner --write-expected <checker> <case directory>\n"
             "       checker_case_runner --validate=accepted|rejected <validator> <input file> [flags...]\n"
             "protocols:",
             stderr);
  for (const auto& protocol : checker::cases::protocols())
    std::fprintf(stderr, " %.*s", static_cast<int>(protocol.name.size()), protocol.name.data());
  std::fputs("\n", stderr);
  return UNUSABLE;
}

// Writes the case's `expected` from one native run of `checker`, then runs
// the case natively (console and result file) to show it holds.
int write_expected(const checker::cases::CheckerProgram& checker, const char* directory) {
  using namespace checker::cases;
  std::string error;
  std::optional<Case> test = read_case_files(directory, error);
  if (!test) {
    std::fprintf(stderr, "checker_case_runner: case %s: %s\n", directory, error.c_str());
    return UNUSABLE;
  }
  // A case whose `protocols` leave out native shows another verdict there.
  std::string unread;
  std::optional<Case> earlier = read_case(directory, unread);
  if (earlier && !earlier->expected.protocols.empty() &&
      std::find(earlier->expected.protocols.begin(), earlier->expected.protocols.end(), "native") ==
          earlier->expected.protocols.end()) {
    std::printf("case %s: nothing written: the case is for its \"protocols\" only, not native\n",
                directory);
    return DIFFERED;
  }
  std::optional<Expectation> shown_by_run = expectation_of_native_run(*test, checker.path, error);
  if (!shown_by_run) {
    std::printf("case %s: nothing written: %s\n", directory, error.c_str());
    return DIFFERED;
  }
  if (!write_expectation(*test, *shown_by_run, error)) {
    std::fprintf(stderr, "checker_case_runner: case %s: %s\n", directory, error.c_str());
    return UNUSABLE;
  }
  std::printf("case %s: expected written: verdict %s\n", directory, name_of(shown_by_run->verdict));
  std::optional<Case> written = read_case(directory, error);
  if (!written) {
    std::fprintf(stderr, "checker_case_runner: case %s: %s\n", directory, error.c_str());
    return UNUSABLE;
  }
  std::vector<std::string> differences = run_native(*written, checker);
  for (const std::string& difference : differences)
    std::printf("case %s: %s\n", directory, difference.c_str());
  return differences.empty() ? PASSED : DIFFERED;
}

}  // namespace

// Runs the validator of the --validate command line.
int validate(std::string_view kind_word, int argument_count, char** arguments) {
  using namespace checker::cases;
  if (argument_count < 4 || (kind_word != "accepted" && kind_word != "rejected")) return usage();
  std::error_code error_code;
  std::string validator = std::filesystem::absolute(arguments[2], error_code).string();
  if (error_code || access(validator.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "checker_case_runner: %s is not an executable program\n", arguments[2]);
    return UNUSABLE;
  }
  if (access(arguments[3], R_OK) != 0) {
    std::fprintf(stderr, "checker_case_runner: cannot read the input %s\n", arguments[3]);
    return UNUSABLE;
  }
  std::vector<std::string> flags(arguments + 4, arguments + argument_count);
  InputKind kind = kind_word == "accepted" ? InputKind::accepted : InputKind::rejected;
  std::vector<std::string> differences = run_validator(validator, flags, arguments[3], kind);
  for (const std::string& difference : differences) std::printf("input %s: %s\n", arguments[3], difference.c_str());
  return differences.empty() ? PASSED : DIFFERED;
}

int main(int argument_count, char** arguments) {
  using namespace checker::cases;
  std::string_view first_word = argument_count > 1 ? arguments[1] : "";
  if (first_word.starts_with("--validate="))
    return validate(first_word.substr(first_word.find('=') + 1), argument_count, arguments);
  const Protocol* protocol = &protocols().front();
  CheckerProgram checker;
  int first = 1;
  std::string_view word = argument_count > 1 ? arguments[1] : "";
  bool writing = word == "--write-expected";
  checker.protocol_built_in = word.starts_with("--built-for=");
  if (writing) {
    first = 2;
  } else if (word.starts_with("--protocol=") || checker.protocol_built_in) {
    std::string_view name = word.substr(word.find('=') + 1);
    protocol = nullptr;
    for (const Protocol& known : protocols())
      if (known.name == name) protocol = &known;
    if (protocol == nullptr) return usage();
    first = 2;
  }
  if (argument_count - first != 2) return usage();

  std::error_code error_code;
  checker.path = std::filesystem::absolute(arguments[first], error_code).string();
  if (error_code || access(checker.path.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "checker_case_runner: %s is not an executable program\n", arguments[first]);
    return UNUSABLE;
  }
  if (writing) return write_expected(checker, arguments[first + 1]);
  std::string error;
  std::optional<Case> test = read_case(arguments[first + 1], error);
  if (!test) {
    std::fprintf(stderr, "checker_case_runner: case %s: %s\n", arguments[first + 1], error.c_str());
    return UNUSABLE;
  }
  const std::vector<std::string>& only = test->expected.protocols;
  if (!only.empty() && std::find(only.begin(), only.end(), protocol->name) == only.end()) {
    // checker_add_cases does not register such a run; asked for by hand, it
    // cannot pass.
    std::printf("case %s: the case is for its \"protocols\" only, not %.*s\n", arguments[first + 1],
                static_cast<int>(protocol->name.size()), protocol->name.data());
    return DIFFERED;
  }
  std::vector<std::string> differences = protocol->run(*test, checker);
  for (const std::string& difference : differences)
    std::printf("case %s: %s\n", arguments[first + 1], difference.c_str());
  return differences.empty() ? PASSED : DIFFERED;
}
