// The verdict each judge makes of an interaction, from the two sides'
// ends. The rules, judge by judge:
// - problemtools: an interactor that crashed (a signal, an exit but 42 or
//   43) is a judge error; a 43 from an interactor that ended first is a
//   wrong answer; else the program's time-out, then its crash, decide;
//   else 42 is accepted and 43 a wrong answer. An interactor still
//   running at the wall-clock limit after the program ended is a judge
//   error (blocked on a pipe).
// - DOMjudge (through its proxy): the same order: a 43 from an interactor
//   that ended first overrides the program's time-out or crash; an exit
//   but 42 or 43 is a judge error.
// - CMS Communication: a user process that failed (time-out, signal,
//   non-zero exit) scores 0 and the manager's output is ignored; else the
//   manager's first line on standard output is the score; a manager that
//   fails, or writes no score, is an evaluation failure (judge error).
// - ejudge: the program's time-out comes first, then the interactor's
//   verdict by its exit code (0 OK, 1 or 5 wrong answer, 2 or 4
//   presentation error, any other code or a signal a check failure), then
//   the program's crash. ejudge then runs the problem's checker on the
//   output file, which the runner does not.
// Processes the runner finds ended at the same moment count as neither
// ending first, but a program killed by a broken pipe then: its pipe broke
// as the interactor's end closed it.
// - native: the interactor's exit code as for a checker (0, 1, 2, 5), the
//   program's time-out and crash first unless the interactor ended first
//   with a rejection.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "judges.h"

namespace checker::interaction_runner {

namespace {

bool program_timed_out(const PartyEnd& program, double limit) {
  if (program.killed_at_wall) return true;
  if (program.end.cpu_seconds > limit) return true;
  return program.end.signalled && program.end.code == 24;  // SIGXCPU, from the processor limit
}

bool program_crashed(const PartyEnd& program) {
  return program.ended && (program.end.signalled || program.end.code != 0);
}

bool ended_first(const PartyEnd& interactor, const std::vector<PartyEnd>& programs) {
  if (!interactor.ended) return false;
  for (const PartyEnd& program : programs)
    if (program.ended && program.order <= interactor.order) return false;
  return true;
}

bool interactor_stuck(const RunResult& result) {
  if (!result.interactor.killed_at_wall) return false;
  for (const PartyEnd& program : result.programs)
    if (program.killed_at_wall) return false;
  return true;
}

JudgeVerdict icpc_rule(const std::string& judge, const RunResult& result, double limit) {
  const PartyEnd& interactor = result.interactor;
  const PartyEnd& program = result.programs.at(0);
  if (interactor_stuck(result)) return {judge, Verdict::judge_error, "the interactor did not end after the program"};
  if (interactor.killed_at_wall) return {judge, Verdict::time_limit, "both ran to the wall-clock limit"};
  if (interactor.end.signalled) return {judge, Verdict::judge_error, "the interactor was killed by a signal"};
  if (interactor.end.code != 42 && interactor.end.code != 43)
    return {judge, Verdict::judge_error, "the interactor exited with neither 42 nor 43"};
  if (interactor.end.code == 43 && ended_first(interactor, result.programs))
    return {judge, Verdict::wrong_answer, "43 from the interactor, which ended first"};
  if (program_timed_out(program, limit)) return {judge, Verdict::time_limit, "the program's time-out"};
  if (program_crashed(program)) return {judge, Verdict::run_error, "the program's crash or non-zero exit"};
  if (interactor.end.code == 42) return {judge, Verdict::accepted, "42 from the interactor"};
  return {judge, Verdict::wrong_answer, "43 from the interactor"};
}

JudgeVerdict cms_rule(const RunResult& result, double limit) {
  const std::string judge = "CMS";
  for (const PartyEnd& program : result.programs) {
    if (program_timed_out(program, limit)) return {judge, Verdict::time_limit, "a user process timed out: score 0"};
    if (program_crashed(program)) return {judge, Verdict::run_error, "a user process failed: score 0"};
  }
  const PartyEnd& manager = result.interactor;
  if (interactor_stuck(result) || manager.killed_at_wall)
    return {judge, Verdict::judge_error, "the manager did not end"};
  if (manager.end.signalled || manager.end.code != 0)
    return {judge, Verdict::judge_error, "the manager failed: the evaluation fails"};
  std::string line = result.interactor_output.substr(0, result.interactor_output.find('\n'));
  char* end = nullptr;
  double score = std::strtod(line.c_str(), &end);
  if (line.empty() || end != line.c_str() + line.size() || !(score >= 0 && score <= 1))
    return {judge, Verdict::judge_error, "the manager wrote no score from 0 to 1"};
  if (score == 1) return {judge, Verdict::accepted, "the manager's score 1"};
  if (score == 0) return {judge, Verdict::wrong_answer, "the manager's score 0"};
  return {judge, Verdict::partial, "the manager's score " + line};
}

// CMS's Interactive task type, as its keeper decides: standard error
// holding any line but SCORE:, USER_MESSAGE:, ADMIN_MESSAGE: (each at most
// once), or a line of the controller's the keeper does not take, is an
// internal error; a failed solution scores 0; a controller that fails
// scores 0 ("Controller failed"); else the SCORE line stands (none: 0).
JudgeVerdict controller_rule(const RunResult& result, double limit) {
  const std::string judge = "CMS (controller)";
  if (!result.keeper_problem.empty()) return {judge, Verdict::judge_error, result.keeper_problem};
  std::optional<double> score;
  bool user = false;
  bool admin = false;
  std::string_view lines = result.interactor_errors;
  while (!lines.empty()) {
    std::string_view line = lines.substr(0, lines.find('\n'));
    lines.remove_prefix(std::min(lines.size(), line.size() + 1));
    auto starts = [&](std::string_view word) { return line.substr(0, word.size()) == word; };
    if (starts("SCORE: ") && !score) {
      std::string number(line.substr(7));
      char* end = nullptr;
      score = std::strtod(number.c_str(), &end);
      if (number.empty() || end != number.c_str() + number.size())
        return {judge, Verdict::judge_error, "a SCORE line that is no number: internal error"};
    } else if (starts("USER_MESSAGE: ") && !user) {
      user = true;
    } else if (starts("ADMIN_MESSAGE: ") && !admin) {
      admin = true;
    } else {
      return {judge, Verdict::judge_error, "a line on standard error CMS does not take: internal error"};
    }
  }
  for (const PartyEnd& program : result.programs) {
    if (program_timed_out(program, limit)) return {judge, Verdict::time_limit, "a solution timed out: score 0"};
    if (program_crashed(program)) return {judge, Verdict::run_error, "a solution failed: score 0"};
  }
  const PartyEnd& controller = result.interactor;
  if (!controller.ended || controller.end.signalled || controller.end.code != 0)
    return {judge, Verdict::judge_error, "the controller failed: score 0, \"Controller failed\""};
  double value = score.value_or(0);
  if (value == 1) return {judge, Verdict::accepted, "SCORE 1"};
  if (value == 0) return {judge, Verdict::wrong_answer, "SCORE 0"};
  return {judge, Verdict::partial, "SCORE between 0 and 1"};
}

JudgeVerdict code_rule(const std::string& judge, const RunResult& result, double limit, bool ejudge) {
  const PartyEnd& interactor = result.interactor;
  const PartyEnd& program = result.programs.at(0);
  if (interactor_stuck(result)) return {judge, Verdict::judge_error, "the interactor did not end after the program"};
  if (interactor.killed_at_wall) return {judge, Verdict::time_limit, "both ran to the wall-clock limit"};
  int code = interactor.end.code;
  Verdict said = Verdict::judge_error;
  if (!interactor.end.signalled) {
    if (code == 0) said = Verdict::accepted;
    if (code == 1 || (ejudge && code == 5)) said = Verdict::wrong_answer;
    if (code == 2 || (ejudge && code == 4)) said = Verdict::wrong_format;
    if (!ejudge && code >= 6 && code <= 127) said = Verdict::partial;
  }
  if (said == Verdict::judge_error) return {judge, said, "the interactor's exit code is no verdict"};
  bool rejected = said == Verdict::wrong_answer || said == Verdict::wrong_format;
  if (!ejudge && rejected && ended_first(interactor, result.programs))
    return {judge, said, "the interactor's rejection, which ended first"};
  if (program_timed_out(program, limit)) return {judge, Verdict::time_limit, "the program's time-out"};
  if (ejudge && said != Verdict::accepted) return {judge, said, "the interactor's exit code"};
  if (program_crashed(program)) return {judge, Verdict::run_error, "the program's crash or non-zero exit"};
  return {judge, said, "the interactor's exit code"};
}

}  // namespace

std::vector<JudgeVerdict> judge(const std::string& protocol, const RunResult& result, double limit) {
  if (protocol == "icpc") return {icpc_rule("problemtools", result, limit)};
  if (protocol == "domjudge") return {icpc_rule("DOMjudge", result, limit)};
  if (protocol == "cms") return {cms_rule(result, limit)};
  if (protocol == "cms-controller") return {controller_rule(result, limit)};
  if (protocol == "ejudge") return {code_rule("ejudge", result, limit, true)};
  return {code_rule("native", result, limit, false)};
}

std::string verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::accepted: return "accepted";
    case Verdict::partial: return "partial";
    case Verdict::wrong_answer: return "wrong_answer";
    case Verdict::wrong_format: return "wrong_format";
    case Verdict::run_error: return "run_error";
    case Verdict::time_limit: return "time_limit";
    case Verdict::judge_error: return "judge_error";
  }
  return "judge_error";
}

bool is_verdict_name(const std::string& name) {
  for (Verdict verdict : {Verdict::accepted, Verdict::partial, Verdict::wrong_answer, Verdict::wrong_format,
                          Verdict::run_error, Verdict::time_limit, Verdict::judge_error})
    if (verdict_name(verdict) == name) return true;
  return name == "rejected";
}

bool verdict_matches(Verdict verdict, const std::string& expected) {
  if (expected == "rejected")
    return verdict == Verdict::wrong_answer || verdict == Verdict::wrong_format || verdict == Verdict::run_error;
  return verdict_name(verdict) == expected;
}

}  // namespace checker::interaction_runner
