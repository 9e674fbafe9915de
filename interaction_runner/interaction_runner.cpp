// interaction-runner: runs an interactor against a program on one test as
// the judges do, without a judge, and says what each judge would decide.
//
//   interaction-runner [options] <interactor> <input> <answer> -- <program> [<argument>...]
//   interaction-runner [options] --replay=<file.interaction> <interactor> <input> <answer>
//
// See usage() for the options and the README's section on interactors for
// the judges' rules the verdicts follow.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_processes.h"
#include "judges.h"

namespace runner = checker::interaction_runner;
namespace platform = checker::platform;

namespace {

// Reads the command line, runs the interactor once for each chosen wiring, prints a report of each
// run and turns the outcome into the exit status. Options come first, then the three file
// arguments, then either a program after "--" or nothing when a transcript is replayed. Everything
// is checked, and the transcript loaded, before the first run starts. Each run gets its own copy
// of the options and a fresh result, so the wirings share only the flag that says whether all
// expectations were met.
constexpr std::string_view USAGE =
    "usage: interaction-runner [options] <interactor> <input> <answer> -- <program> [<argument>...]\n"
    "       interaction-runner [options] --replay=<file.interaction> <interactor> <input> <answer>\n"
    "options:\n"
    "  --protocol=all|native|icpc|domjudge|cms|cms-controller|ejudge\n"
    "                          the wirings to run (all: each in turn but cms-controller; default)\n"
    "  --time-limit=SECONDS    the program's processor time (default 2)\n"
    "  --wall-limit=SECONDS    the whole interaction's wall-clock time (default twice the time limit)\n"
    "  --fixed                 the interactor is a fixed-protocol build: it is passed no --protocol=\n"
    "  --processes=N           CMS: the number of user processes; a controller's most\n"
    "                          solution processes (default 1)\n"
    "  --transcript=FILE       keep the transcript of the first wiring run, in the .interaction form\n"
    "  --replay=FILE           play the program's side from FILE's '>' lines; the interactor's\n"
    "                          lines must be its '<' lines\n"
    "  --expect=VERDICT        exit 1 unless every judge gives VERDICT: accepted, rejected (any\n"
    "                          fault of the program), wrong_answer, wrong_format, run_error,\n"
    "                          time_limit, judge_error\n"
    "  --expect-message=TEXT   exit 1 unless the interactor's message holds TEXT (judgemessage.txt,\n"
    "                          or its standard error)\n"
    "exit: 0 when the runs were made (and met --expect), 1 when a verdict is not the one expected,\n"
    "2 on a usage or system error.\n";

// Does not return, so callers need no path for a bad value. The precision arguments bound the
// printing, since a string_view need not end in a null byte.
[[noreturn]] void usage_error(std::string_view problem) {
  std::fprintf(stderr, "interaction-runner: %.*s\n%.*s", static_cast<int>(problem.size()), problem.data(),
               static_cast<int>(USAGE.size()), USAGE.data());
  std::exit(2);
}

// The "=" must follow the name directly, which keeps "--expect" from matching
// "--expect-message=x": the character after the name there is "-". An empty value, as in
// "--replay=", is returned as an empty view and not as absent. The view points into the argument
// itself.
std::optional<std::string_view> option_value(std::string_view word, std::string_view name) {
  if (word.size() > name.size() && word.substr(0, name.size()) == name && word[name.size()] == '=')
    return word.substr(name.size() + 1);
  return std::nullopt;
}

double seconds_of(std::string_view text, std::string_view option) {
  // strtod needs a null-terminated string, which a view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // The end check refuses trailing text such as "2s". The negated comparison refuses NaN along
  // with zero and negative numbers, because NaN compares false.
  if (copy.empty() || end != copy.c_str() + copy.size() || !(value > 0))
    usage_error(std::string(option) + " takes a positive number of seconds");
  return value;
}

}  // namespace

int main(int argument_count, char** arguments) {
  platform::prepare_to_run_children();
  runner::Options options;
  // The controller wiring is left out here and runs only when it is named.
  std::vector<std::string> protocols = {"native", "icpc", "domjudge", "cms", "ejudge"};
  // Stays unset until parsing is over, as its default depends on a time limit that may come later
  // on the command line.
  std::optional<double> wall_limit;
  std::string expected;
  std::string expected_message;
  int at = 1;
  for (; at < argument_count; ++at) {
    std::string_view word = arguments[at];
    // Stops at the first word that is no option, or at a bare "--", leaving the index on the
    // interactor's place.
    if (word.substr(0, 2) != "--" || word == "--") break;
    if (word == "--help") {
      std::fwrite(USAGE.data(), 1, USAGE.size(), stdout);
      return 0;
    }
    if (word == "--fixed") {
      options.fixed = true;
      continue;
    }
    if (auto value = option_value(word, "--protocol")) {
      if (*value == "all") continue;
      if (*value != "native" && *value != "icpc" && *value != "domjudge" && *value != "cms" && *value != "ejudge" &&
          *value != "cms-controller")
        usage_error("--protocol takes all, native, icpc, domjudge, cms, cms-controller or ejudge");
      protocols = {std::string(*value)};
    } else if (auto value = option_value(word, "--time-limit")) {
      options.time_limit = seconds_of(*value, "--time-limit");
    } else if (auto value = option_value(word, "--wall-limit")) {
      wall_limit = seconds_of(*value, "--wall-limit");
    } else if (auto value = option_value(word, "--processes")) {
      // atoi gives 0 for text that does not begin with a number, and the range check below then
      // refuses it.
      options.processes = std::atoi(std::string(*value).c_str());
      if (options.processes < 1 || options.processes > 64) usage_error("--processes takes 1 to 64");
    } else if (auto value = option_value(word, "--transcript")) {
      options.transcript = *value;
    } else if (auto value = option_value(word, "--replay")) {
      options.replay = *value;
    } else if (auto value = option_value(word, "--expect-message")) {
      expected_message = *value;
    } else if (auto value = option_value(word, "--expect")) {
      expected = *value;
      if (!runner::is_verdict_name(expected)) usage_error("--expect takes a verdict's name");
    } else {
      usage_error("unknown option " + std::string(word));
    }
  }
  if (argument_count - at < 3) usage_error("an interactor, an input and an answer are needed");
  options.interactor = arguments[at];
  options.input = arguments[at + 1];
  options.answer = arguments[at + 2];
  at += 3;
  if (options.replay.empty()) {
    // Both the separator and at least one word after it are required.
    if (at >= argument_count || std::string_view(arguments[at]) != "--" || at + 1 >= argument_count)
      usage_error("the program comes after --");
    // Skips the separator and takes the rest untouched, so the program's own arguments may begin
    // with "--".
    for (++at; at < argument_count; ++at) options.program.push_back(arguments[at]);
  } else if (at != argument_count) {
    usage_error("a replay runs no program");
  }
  // With --time-limit=3 and no wall limit given, the interaction gets 6 seconds.
  options.wall_limit = wall_limit ? *wall_limit : 2 * options.time_limit;
  if (!options.replay.empty() && !runner::load_replay(options.replay, options.replay_lines))
    usage_error("cannot read the transcript " + options.replay);

  // A mismatch only clears this flag, so the remaining wirings are still run and reported.
  bool all_as_expected = true;
  bool first = true;
  for (const std::string& protocol : protocols) {
    // A replay over the default list passes over CMS, whereas --protocol=cms leaves a list of one
    // and is replayed.
    if (!options.replay.empty() && protocol == "cms" && protocols.size() > 1) continue;
    if (!options.replay.empty() && protocol == "cms-controller") usage_error("a controller's run replays no transcript");
    runner::Options run_options = options;
    // Only the first run keeps the transcript path; a later one would otherwise write to the same
    // file.
    if (!first) run_options.transcript.clear();
    first = false;
    runner::RunResult result;
    // A failure of the runner ends the program at once with 2, distinct from the 1 of an unmet
    // expectation, and the wirings after it are not tried.
    if (!runner::run_interaction(protocol, run_options, result)) {
      std::fprintf(stderr, "interaction-runner: %s\n", result.system_problem.c_str());
      return 2;
    }
    std::string report = runner::describe(protocol, run_options, result);
    std::fwrite(report.data(), 1, report.size(), stdout);
    // Expecting "rejected" is met by wrong_answer, wrong_format or run_error, but not by
    // time_limit or judge_error.
    for (const runner::JudgeVerdict& verdict : result.verdicts)
      if (!expected.empty() && !runner::verdict_matches(verdict.verdict, expected)) {
        std::printf("NOT AS EXPECTED: %s gives %s, expected %s\n", verdict.judge.c_str(),
                    runner::verdict_name(verdict.verdict).c_str(), expected.c_str());
        all_as_expected = false;
      }
    // An interactor that departs from the transcript fails the run even when no --expect was
    // given.
    if (!result.replay_problem.empty()) all_as_expected = false;
    // Standard error is searched only when the wiring left no feedback; the two are never
    // combined. The expected text may stand anywhere within the message.
    std::string said = result.feedback.empty() ? result.interactor_errors : result.feedback;
    if (!expected_message.empty() && said.find(expected_message) == std::string::npos) {
      std::printf("NOT AS EXPECTED: the interactor's message does not hold \"%s\"\n", expected_message.c_str());
      all_as_expected = false;
    }
  }
  std::fflush(stdout);
  return all_as_expected ? 0 : 1;
}
