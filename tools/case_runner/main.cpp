// Runs one case directory against one checker binary under one judge's
// protocol and says what differed.
//
//   checker_case_runner [--protocol=NAME | --built-for=NAME] <checker> <case directory>
//
// --protocol=NAME runs the checker under NAME by a leading --protocol=NAME,
// --built-for=NAME runs a checker built for NAME alone, as that judge does,
// with no word of ours.
//
// Exit 0: the checker did what the case expects. 1: it did not; each
// difference is a line on standard output. 2: the command line or the case
// itself is wrong.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "case.h"
#include "protocol.h"

namespace {

constexpr int PASSED = 0;
constexpr int DIFFERED = 1;
constexpr int UNUSABLE = 2;

int usage() {
  std::fputs("usage: checker_case_runner [--protocol=NAME | --built-for=NAME] <checker> <case directory>\n"
             "protocols:",
             stderr);
  for (const auto& protocol : checker::cases::protocols())
    std::fprintf(stderr, " %.*s", static_cast<int>(protocol.name.size()), protocol.name.data());
  std::fputs("\n", stderr);
  return UNUSABLE;
}

}  // namespace

int main(int argument_count, char** arguments) {
  using namespace checker::cases;
  const Protocol* protocol = &protocols().front();
  CheckerProgram checker;
  int first = 1;
  std::string_view word = argument_count > 1 ? arguments[1] : "";
  checker.protocol_built_in = word.starts_with("--built-for=");
  if (word.starts_with("--protocol=") || checker.protocol_built_in) {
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
