// One run of an interactor against a program (or a replayed transcript),
// wired as a judge wires it, within the time limits.

#include <algorithm>
#include <cstring>
#include <cstdio>

#include "child_processes.h"
#include "judges.h"

namespace checker::interaction_runner {

// Keeps the number beside the message: on Linux error 2 reads "2 (No such file or directory)".
std::string error_text(int error) { return std::to_string(error) + " (" + std::strerror(error) + ")"; }

// Waits for every started process (the interactor first among them),
// killing those still running at `deadline`. Processes found ended in the
// same wake share their order: neither ended before the other.
void wait_for_all(std::vector<Started>& started, double start, double deadline, int& order) {
  // Counts only what is still to be waited for. After a replay the interactor may already be
  // marked ended, and counting it again would keep the loop waiting for a child that has been
  // collected.
  std::size_t running = 0;
  for (const Started& each : started)
    if (each.process > 0 && !each.party->ended) ++running;
  bool killed = false;
  std::vector<platform::EndedChild> ended;
  while (running > 0) {
    double left = deadline - platform::monotonic_seconds();
    // Past the deadline `left` is negative and becomes 0, which only polls. Once the kill is sent,
    // -1 replaces the time left, so the loop waits for the killed processes instead of waking
    // empty again.
    int wait = killed ? -1 : std::max(0, static_cast<int>(left * 1000));
    if (!platform::wait_for_children(wait, ended)) break;
    // A wake with nobody ended means that the deadline has passed. The killed processes stay
    // counted in `running`, so the next rounds still collect their ends and times.
    if (ended.empty()) {
      for (Started& each : started)
        if (each.process > 0 && !each.party->ended) {
          each.party->killed_at_wall = true;
          platform::kill_child(each.process);
        }
      killed = true;
      continue;
    }
    // Each wake takes two order numbers, one here and one after its children are recorded. From 0,
    // the first wake gives 1 to those found ended and 2 to a program whose pipe broke as the
    // interactor ended; the next wake starts at 3.
    ++order;
    // A program killed by a broken pipe in the same wake as the interactor
    // ended: the pipe broke as the interactor's end closed it, so the
    // interactor ended first.
    bool interactor_ended = false;
    // Needs a pass of its own: the program may come before the interactor in `ended`, and its
    // order depends on whether the interactor is there too.
    for (const platform::EndedChild& child : ended)
      if (child.process == started.front().process) interactor_ended = true;
    for (const platform::EndedChild& child : ended)
      for (Started& each : started)
        if (each.process == child.process) {
          each.party->end = child.end;
          each.party->ended_after = platform::monotonic_seconds() - start;
          // A party killed at the deadline gets its end and time but neither `ended` nor an order,
          // so `describe` can't name it as the first to end.
          if (!each.party->killed_at_wall) {
            // 13 is SIGPIPE on Linux, the signal for writing into a pipe that nobody reads.
            bool broken_pipe = child.end.signalled && child.end.code == 13;
            each.party->ended = true;
            each.party->order = order + (interactor_ended && broken_pipe && each.party != started.front().party);
          }
          // For a program in the icpc wiring this is the runner's copy of the write end of its
          // output. The interactor sees end of file only when that copy is closed too, and it may
          // be waiting for just that before it ends.
          platform::close_descriptor(each.close_on_end);
          each.close_on_end = -1;
          --running;
        }
    ++order;
  }
}

namespace {

// Plays the program's side of `lines` against the interactor on the two
// descriptors; what went wrong, empty when the interactor kept to them.
std::string replay(const std::vector<std::string>& lines, int to_interactor, int from_interactor, double deadline) {
  std::string buffer;
  bool ended = false;
  // Takes one line, without its newline, from `buffer`, reading more as needed. Text beyond the
  // newline stays for the next call, since one read may bring several lines. Returns false when
  // the output has ended with nothing left or when the deadline passes.
  auto next_line = [&](std::string& line) {
    for (;;) {
      std::size_t end = buffer.find('\n');
      if (end != std::string::npos) {
        line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return true;
      }
      if (ended) {
        if (buffer.empty()) return false;
        // The output ended without a final newline, so the rest counts as a line: an unterminated
        // "3" still satisfies the transcript line "<3".
        line = buffer;
        buffer.clear();
        return true;
      }
      int left = static_cast<int>((deadline - platform::monotonic_seconds()) * 1000);
      if (left <= 0 || !platform::readable_within(from_interactor, left)) return false;
      char chunk[4096];
      std::int64_t count = platform::read_from(from_interactor, chunk, sizeof chunk);
      // A failed read is treated as the end of the output, so what is already buffered is still
      // handed out.
      if (count <= 0) ended = true;
      else buffer.append(chunk, static_cast<std::size_t>(count));
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string where = "transcript line " + std::to_string(i + 1);
    // The mark is cut off and a newline added: ">5" sends "5" and a newline. "<5" requires the
    // interactor's next line to be exactly "5", spaces included.
    if (line.starts_with(">")) {
      if (!platform::write_to(to_interactor, line.substr(1) + "\n"))
        return where + ": the interactor stopped reading";
    } else if (line.starts_with("<")) {
      std::string said;
      if (!next_line(said)) return where + ": expected \"" + line.substr(1) + "\", the interactor wrote nothing more";
      if (said != line.substr(1))
        return where + ": expected \"" + line.substr(1) + "\", the interactor wrote \"" + said + "\"";
    } else if (line != "---" && !line.empty()) {
      return where + ": neither '<' nor '>'";
    }
  }
  // Closing first gives the interactor its end of input. One that reads until then would otherwise
  // not finish, and the check for surplus output below would wait until the deadline.
  platform::close_descriptor(to_interactor);
  std::string more;
  if (next_line(more)) return "after the transcript the interactor wrote \"" + more + "\"";
  return {};
}

}  // namespace

bool load_replay(const std::string& path, std::vector<std::string>& lines) {
  std::string contents;
  if (!platform::read_whole_file(path, contents)) return false;
  std::size_t at = 0;
  // A final newline adds no empty last line: for "a" and a newline, `at` becomes 2, the size, and
  // the loop stops. Empty lines in between are kept, so the line numbers reported by `replay`
  // match the file. Lines are appended to what `lines` already holds.
  while (at < contents.size()) {
    std::size_t end = contents.find('\n', at);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return true;
}

bool run_interaction(const std::string& protocol, const Options& options, RunResult& result) {
  if (protocol == "cms-controller") return run_controller(options, result);
  int error = 0;
  std::string directory = platform::make_work_directory(error);
  if (directory.empty()) {
    result.system_problem = "cannot make a work directory: " + error_text(error);
    return false;
  }
  bool cms = protocol == "cms";
  bool replaying = !options.replay.empty();
  if (cms && replaying) {
    result.system_problem = "a transcript is replayed over standard input and output, not CMS's named pipes";
    platform::remove_path(directory);
    return false;
  }
  // Only the cms wiring runs more than one program; the others share a single pair of pipes, which
  // serves one.
  std::size_t processes = cms ? static_cast<std::size_t>(options.processes) : 1;
  std::string feedback;
  std::string output_file = directory + "/output";
  std::string error_file = directory + "/interactor.stderr";
  std::string manager_output = directory + "/manager.stdout";
  std::vector<std::string> pipes;

  // DOMjudge calls the ICPC wiring from its judging directory, the
  // feedback directory named without a trailing separator.
  bool domjudge = protocol == "domjudge";
  platform::ChildCommand interactor;
  interactor.arguments.push_back(options.interactor);
  if (!options.fixed) interactor.arguments.push_back(domjudge ? "--protocol=icpc" : "--protocol=" + protocol);
  interactor.error_path = error_file;
  if (!options.transcript.empty()) interactor.environment.push_back("CHECKER_TRANSCRIPT=" + options.transcript);
  if (protocol == "icpc") {
    feedback = platform::make_work_directory(error);
    if (feedback.empty()) {
      result.system_problem = "cannot make a feedback directory: " + error_text(error);
      return false;
    }
    interactor.arguments.insert(interactor.arguments.end(), {options.input, options.answer, feedback + "/"});
  } else if (domjudge) {
    feedback = directory + "/feedback";
    if (!platform::make_directory(feedback, error)) {
      result.system_problem = "cannot make a feedback directory: " + error_text(error);
      return false;
    }
    // The interactor starts in the work directory, where the plain name "feedback" resolves. The
    // paths given by the caller are made absolute because a relative one would be looked up from
    // there.
    interactor.working_directory = directory;
    interactor.arguments.insert(interactor.arguments.end(), {platform::absolute_path(options.input),
                                                             platform::absolute_path(options.answer), "feedback"});
    // Replaces the CHECKER_TRANSCRIPT entry pushed above, for the same reason. `back()` is that
    // entry, as both places test the same condition.
    if (!options.transcript.empty())
      interactor.environment.back() = "CHECKER_TRANSCRIPT=" + platform::absolute_path(options.transcript);
  } else if (cms) {
    // Fixes the layout that the start of the programs relies on: `pipes[2 * i]` carries what
    // program i writes and `pipes[2 * i + 1]` what it reads. Program 1 therefore writes to
    // `pipes[2]` and reads from `pipes[3]`.
    for (std::size_t i = 0; i < processes; ++i)
      for (const char* side : {"/from_user_", "/to_user_"}) {
        std::string path = directory + side + std::to_string(i);
        if (!platform::make_named_pipe(path, error)) {
          result.system_problem = "cannot make the named pipe " + path + ": " + error_text(error);
          return false;
        }
        pipes.push_back(path);
        interactor.arguments.push_back(path);
      }
    interactor.input_path = options.input;
    interactor.output_path = manager_output;
  } else {
    interactor.arguments.insert(interactor.arguments.end(), {options.input, output_file, options.answer});
  }

  // Index 0 is the read end and index 1 the write end. The cms wiring leaves all four at -1, as
  // its programs open named pipes by path.
  int to_program[2] = {-1, -1};
  int from_program[2] = {-1, -1};
  if (!cms && (!platform::make_pipe(to_program, error) || !platform::make_pipe(from_program, error))) {
    result.system_problem = "cannot make a pipe: " + error_text(error);
    return false;
  }
  if (!cms) {
    interactor.standard_input = from_program[0];
    interactor.standard_output = to_program[1];
  }

  // Must come before the loop that starts the programs: `started` keeps pointers to these
  // elements, and resizing the vector later would leave them dangling.
  result.programs.assign(processes, PartyEnd{});
  std::vector<Started> started;
  // One clock for all: the start of the processes counts towards the wall limit, and every
  // `ended_after` is measured from here.
  double start = platform::monotonic_seconds();
  double deadline = start + options.wall_limit;
  int interactor_process = platform::start_child(interactor, error);
  if (interactor_process < 0) {
    result.system_problem = "cannot start the interactor: " + error_text(error);
    return false;
  }
  result.interactor.ran = true;
  // The interactor has to be the first entry, since `wait_for_all` recognises it by
  // `started.front()`.
  started.push_back({interactor_process, &result.interactor});
  if (!replaying) {
    for (std::size_t i = 0; i < processes; ++i) {
      platform::ChildCommand program;
      program.arguments = options.program;
      // Only the programs get a processor limit; the interactor is bounded by the wall clock
      // alone.
      program.cpu_seconds = options.time_limit;
      if (cms) {
        program.input_path = pipes[2 * i + 1];
        program.output_path = pipes[2 * i];
        // A program learns its index only when there are several; a single one runs with the
        // caller's arguments unchanged.
        if (processes > 1) program.arguments.push_back(std::to_string(i));
      } else {
        program.standard_input = to_program[0];
        program.standard_output = from_program[1];
      }
      int process = platform::start_child(program, error);
      if (process < 0) {
        platform::kill_child(interactor_process);
        result.system_problem = "cannot start the program: " + error_text(error);
        return false;
      }
      result.programs[i].ran = true;
      started.push_back({process, &result.programs[i]});
    }
  }
  // problemtools holds the program's ends of both pipes while the program
  // runs, and the end the interactor writes into for the whole run: a
  // program that closes its input or exits early breaks no pipe there.
  bool holds_pipes = protocol == "icpc" && !replaying;
  int held_input = -1;
  if (holds_pipes) {
    // As long as this read end is open, the interactor can write after the program has gone
    // without a broken pipe. It is released once `wait_for_all` has returned.
    held_input = to_program[0];
    // This wiring has one program, started last, so `back()` is its entry.
    started.back().close_on_end = from_program[1];
    // These two belong to the interactor. If the runner kept the write end open, the program would
    // get no end of input when the interactor exits.
    platform::close_descriptor(from_program[0]);
    platform::close_descriptor(to_program[1]);
  } else {
    // Without held pipes the runner drops all four ends, so that an exit on either side reaches
    // the other as end of file or a broken pipe. In a replay it keeps `to_program[0]` and
    // `from_program[1]`, through which it plays the program.
    for (int descriptor : {to_program[0], from_program[1], from_program[0], to_program[1]})
      if (!replaying || descriptor == from_program[0] || descriptor == to_program[1])
        platform::close_descriptor(descriptor);
  }
  int order = 0;
  if (replaying) {
    // The runner is the program: it ends its side when the transcript ends.
    result.replay_problem = replay(options.replay_lines, from_program[1], to_program[0], deadline);
    platform::close_descriptor(from_program[1]);
    platform::close_descriptor(to_program[0]);
    std::vector<platform::EndedChild> ended;
    // Looks, without waiting, whether the interactor ended during the replay. If so it takes order
    // 1 and the program 2; if not, the program takes 1 and `wait_for_all` gives the interactor 2.
    platform::wait_for_children(0, ended);
    for (const platform::EndedChild& child : ended)
      if (child.process == interactor_process) {
        result.interactor.ended = true;
        result.interactor.end = child.end;
        result.interactor.ended_after = platform::monotonic_seconds() - start;
        result.interactor.order = ++order;
      }
    result.programs[0].ran = true;
    result.programs[0].ended = true;
    result.programs[0].order = ++order;
    result.programs[0].ended_after = platform::monotonic_seconds() - start;
  }
  wait_for_all(started, start, deadline, order);
  platform::close_descriptor(held_input);

  // The files are read before the removals below, and all of `result` is filled before `judge` is
  // called, which takes its verdicts from it.
  platform::read_whole_file(error_file, result.interactor_errors);
  if (cms) platform::read_whole_file(manager_output, result.interactor_output);
  if (!cms && protocol != "icpc" && !domjudge) platform::read_whole_file(output_file, result.output_file);
  // Set only in the icpc and domjudge wirings. The files are removed before the directory that
  // holds them, and the work directory goes last, since the domjudge feedback directory lies
  // inside it.
  if (!feedback.empty()) {
    platform::read_whole_file(feedback + "/judgemessage.txt", result.feedback);
    for (const char* name : {"judgemessage.txt", "teammessage.txt", "score.txt", "judgeerror.txt"})
      platform::remove_path(feedback + "/" + name);
    platform::remove_path(feedback);
  }
  for (const std::string& path : pipes) platform::remove_path(path);
  for (const std::string& path : {output_file, error_file, manager_output}) platform::remove_path(path);
  platform::remove_path(directory);
  result.verdicts = judge(protocol, result, options.time_limit);
  return true;
}

namespace {

std::string ending(const PartyEnd& party) {
  if (!party.ran) return "not run";
  char text[160];
  // Tested first because the runner's own kill may also be recorded as a signal, and the report
  // should name the limit as the cause.
  if (party.killed_at_wall)
    std::snprintf(text, sizeof text, "killed at the wall-clock limit after %.3f s", party.ended_after);
  else if (party.end.signalled)
    std::snprintf(text, sizeof text, "killed by signal %d after %.3f s (processor %.3f s)", party.end.code,
                  party.ended_after, party.end.cpu_seconds);
  else
    std::snprintf(text, sizeof text, "exit %d after %.3f s (processor %.3f s)", party.end.code, party.ended_after,
                  party.end.cpu_seconds);
  return text;
}

// Without a newline `find` gives npos and the whole text is returned.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string describe(const std::string& protocol, const Options& options, const RunResult& result) {
  std::string out = "wiring: " + protocol + "\n";
  out += "  interactor: " + ending(result.interactor) + "\n";
  if (options.replay.empty()) {
    for (std::size_t i = 0; i < result.programs.size(); ++i)
      out += "  program" + (result.programs.size() > 1 ? " " + std::to_string(i) : std::string()) + ": " +
             ending(result.programs[i]) + "\n";
  } else {
    out += "  replay of " + options.replay + ": " +
           (result.replay_problem.empty() ? std::string("the interactor kept to the transcript")
                                          : result.replay_problem) + "\n";
  }
  // Orders start at 1, so 0 is free to mean that nobody has ended by itself.
  int best = 0;
  auto consider = [&best](const PartyEnd& party) {
    if (party.ended && (best == 0 || party.order < best)) best = party.order;
  };
  consider(result.interactor);
  for (const PartyEnd& program : result.programs) consider(program);
  std::string first;
  // Names everyone who shares the lowest order. Interactor 1 and program 1 give "the interactor
  // and the program", found ended at the same moment; 1 and 2 name the interactor alone.
  auto name = [&](const PartyEnd& party, const std::string& called) {
    if (best == 0 || !party.ended || party.order != best) return;
    first += (first.empty() ? "" : " and ") + called;
  };
  name(result.interactor, "the interactor");
  for (std::size_t i = 0; i < result.programs.size(); ++i)
    name(result.programs[i], result.programs.size() > 1 ? "program " + std::to_string(i) : std::string("the program"));
  if (first.empty()) first = "none (killed at the wall-clock limit)";
  else if (first.find(" and ") != std::string::npos) first += ", found ended at the same moment";
  out += "  first to end: " + first + "\n";
  if (!result.feedback.empty()) out += "  judgemessage.txt: " + first_line(result.feedback) + "\n";
  if (!result.interactor_output.empty()) out += "  standard output: " + first_line(result.interactor_output) + "\n";
  if (!result.interactor_errors.empty()) out += "  standard error: " + first_line(result.interactor_errors) + "\n";
  for (const JudgeVerdict& verdict : result.verdicts)
    out += "  " + verdict.judge + ": " + verdict_name(verdict.verdict) + " (" + verdict.rule + ")\n";
  return out;
}

}  // namespace checker::interaction_runner
