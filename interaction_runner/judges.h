#pragma once

// The interaction runner's parts: what one run of an interactor against a
// program found, and the verdict each judge makes of it.

#include <string>
#include <vector>

#include "child_processes.h"

namespace checker::interaction_runner {

/// What the runner was asked to do.
struct Options {
  std::string interactor;
  std::string input;
  std::string answer;
  std::vector<std::string> program;  ///< the program and its arguments; empty for a replay
  double time_limit = 2;             ///< the program's processor seconds
  double wall_limit = 4;             ///< the whole interaction's seconds
  int processes = 1;                 ///< CMS: user processes
  bool fixed = false;                ///< the interactor is a fixed-protocol build: no --protocol= passed
  std::string transcript;            ///< where the transcript goes; empty: nowhere
  std::string replay;                ///< the transcript replayed; empty: none
  std::vector<std::string> replay_lines;
};

/// How one process of the run ended.
struct PartyEnd {
  bool ran = false;          ///< it was started
  bool ended = false;        ///< it ended by itself before the wall-clock limit
  bool killed_at_wall = false;
  platform::ChildEnd end;
  double ended_after = 0;    ///< seconds from the start
  int order = 0;             ///< 1 for the first to end, 2 for the next...
};

/// A judge's verdict.
enum class Verdict { accepted, partial, wrong_answer, wrong_format, run_error, time_limit, judge_error };

/// One judge's verdict of the run, and the rule that gave it.
struct JudgeVerdict {
  std::string judge;
  Verdict verdict = Verdict::judge_error;
  std::string rule;
};

/// What one run found.
struct RunResult {
  PartyEnd interactor;
  std::vector<PartyEnd> programs;  ///< one, or CMS's user processes
  std::string interactor_output;   ///< what it wrote where the judge reads (CMS's standard output)
  std::string interactor_errors;   ///< its standard error
  std::string feedback;            ///< ICPC: judgemessage.txt; native: the console line
  std::string output_file;         ///< native and ejudge: the output file it wrote
  std::string replay_problem;      ///< a replay: where the interactor left the transcript; empty when it kept to it
  std::string keeper_problem;      ///< CMS's controller: a line the keeper does not take
  std::string system_problem;      ///< why the run could not be made
  std::vector<JudgeVerdict> verdicts;
};

/// Runs the wiring `protocol` ("native", "icpc", "cms", "ejudge",
/// "cms-controller") once and
/// fills `result`, the judges' verdicts included; false, with the reason in
/// result.system_problem, when the runner itself fails.
bool run_interaction(const std::string& protocol, const Options& options, RunResult& result);

/// A started process and where its end goes.
struct Started {
  int process = -1;
  PartyEnd* party = nullptr;
  int close_on_end = -1;  ///< a descriptor the runner holds until this process ends; -1: none
};

/// Waits for every started process (the interactor first among them),
/// killing those still running at `deadline` (monotonic seconds); `order`
/// counts the wakes in which processes ended.
void wait_for_all(std::vector<Started>& started, double start, double deadline, int& order);

/// "11 (Resource temporarily unavailable)".
std::string error_text(int error);

/// Runs the interactor as a CMS Interactive controller, playing CMS's
/// keeper: the input as input.txt, a solution process started for each
/// START_SOLUTION (up to options.processes), its two descriptors passed
/// back. Fills `result` as run_interaction does.
bool run_controller(const Options& options, RunResult& result);

/// The judges' verdicts of a run of `protocol`.
std::vector<JudgeVerdict> judge(const std::string& protocol, const RunResult& result, double time_limit);

/// The report of one run, as lines of text.
std::string describe(const std::string& protocol, const Options& options, const RunResult& result);

/// The lines of the transcript `path`; false when it cannot be read.
bool load_replay(const std::string& path, std::vector<std::string>& lines);

/// A verdict's name as --expect takes it ("wrong_answer"...).
std::string verdict_name(Verdict verdict);
/// True for a name --expect takes.
bool is_verdict_name(const std::string& name);
/// True when `verdict` is `expected`, or within it ("rejected": a fault of the program).
bool verdict_matches(Verdict verdict, const std::string& expected);

}  // namespace checker::interaction_runner
