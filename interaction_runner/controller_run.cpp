// A run of an interactor as a CMS Interactive controller, the runner
// playing CMS's keeper: the controller asks for each solution process with
// START_SOLUTION on its standard output and is answered, on its standard
// input, the two descriptors it inherited for that solution: "<to the
// solution> <from the solution>".

#include <string>
#include <vector>

#include "child_processes.h"
#include "judges.h"

namespace checker::interaction_runner {

namespace {

// Plays the keeper's side of one controller run and collects what the judge needs. All pipes for
// the permitted solutions are made before the controller starts, because it can only inherit
// descriptors that already exist. A loop then reads the controller's requests, starts one solution
// per request on the next unused pair of pipes and writes that pair's descriptor numbers back.
// When the loop ends, the runner drops its own pipe ends, waits for every process under one
// deadline, reads the controller's standard error and has the run judged.
struct Channels {
  int to_solution[2] = {-1, -1};
  int from_solution[2] = {-1, -1};
  // The controller's ends, under the numbers it inherits them by.
  int controller_writes = -1;
  int controller_reads = -1;
};

void close_pair(int (&ends)[2]) {
  for (int& end : ends) {
    platform::close_descriptor(end);
    end = -1;
  }
}

}  // namespace

// Returns false only when the runner itself fails. A controller that sends a bad line, stalls or
// exits badly is still a completed run: the facts go into the result and the verdict is drawn from
// them.
bool run_controller(const Options& options, RunResult& result) {
  int error = 0;
  std::string directory = platform::make_work_directory(error);
  if (directory.empty()) {
    result.system_problem = "cannot make a work directory: " + error_text(error);
    return false;
  }
  std::string input;
  // An input that cannot be read is handed on as an empty input.txt and does not stop the run.
  if (!platform::read_whole_file(options.input, input)) input.clear();
  // input.txt in the controller's directory, as CMS puts it there.
  std::string input_copy = directory + "/input.txt";
  if (!platform::write_whole_file(input_copy, input)) {
    result.system_problem = "cannot write " + input_copy;
    return false;
  }
  std::string error_file = directory + "/controller.stderr";

  std::vector<Channels> channels(static_cast<std::size_t>(options.processes));
  int to_controller[2];
  int from_controller[2];
  if (!platform::make_pipe(to_controller, error) || !platform::make_pipe(from_controller, error)) {
    result.system_problem = "cannot make a pipe: " + error_text(error);
    return false;
  }
  platform::ChildCommand controller;
  controller.arguments.push_back(options.interactor);
  if (!options.fixed) controller.arguments.push_back("--protocol=cms");
  controller.standard_input = to_controller[0];
  controller.standard_output = from_controller[1];
  controller.error_path = error_file;
  controller.working_directory = directory;
  if (!options.transcript.empty()) controller.environment.push_back("CHECKER_TRANSCRIPT=" + options.transcript);
  for (Channels& pair : channels) {
    if (!platform::make_pipe(pair.to_solution, error) || !platform::make_pipe(pair.from_solution, error)) {
      result.system_problem = "cannot make a pipe: " + error_text(error);
      return false;
    }
    // The numbers are kept apart from the arrays because the runner closes these ends and sets
    // them to -1 once the controller is running, yet must still quote them in its replies.
    pair.controller_writes = pair.to_solution[1];
    pair.controller_reads = pair.from_solution[0];
    controller.inherited.push_back(pair.controller_writes);
    controller.inherited.push_back(pair.controller_reads);
  }

  result.programs.clear();
  // The started list holds pointers into this vector, so it must never reallocate. One slot per
  // channel is enough, as the loop stops before starting more solutions than there are channels.
  result.programs.reserve(channels.size());
  std::vector<Started> started;
  double start = platform::monotonic_seconds();
  double deadline = start + options.wall_limit;
  int controller_process = platform::start_child(controller, error);
  if (controller_process < 0) {
    result.system_problem = "cannot start the controller: " + error_text(error);
    return false;
  }
  result.interactor.ran = true;
  started.push_back({controller_process, &result.interactor});
  // While the runner held the write end of the controller's output, its own read could not see end
  // of file after the controller exits.
  platform::close_descriptor(to_controller[0]);
  platform::close_descriptor(from_controller[1]);
  for (Channels& pair : channels) {
    platform::close_descriptor(pair.to_solution[1]);
    platform::close_descriptor(pair.from_solution[0]);
    // The -1 marks an end as gone, so the closing pass at the end does not close a number that has
    // since been reused for something else.
    pair.to_solution[1] = pair.from_solution[0] = -1;
  }

  // The keeper's loop: one line of the controller's at a time.
  std::string buffer;
  std::size_t next = 0;
  for (;;) {
    // Complete lines already buffered are served before reading again, since one read may bring
    // several requests or only part of one.
    std::size_t end = buffer.find('\n');
    if (end == std::string::npos) {
      // Milliseconds to the shared deadline: 1.5 seconds left gives 1500, while less than one
      // millisecond truncates to 0 and ends the loop.
      int left = static_cast<int>((deadline - platform::monotonic_seconds()) * 1000);
      if (left <= 0 || !platform::readable_within(from_controller[0], left)) break;
      char chunk[256];
      std::int64_t count = platform::read_from(from_controller[0], chunk, sizeof chunk);
      if (count <= 0) break;
      buffer.append(chunk, static_cast<std::size_t>(count));
      continue;
    }
    std::string line = buffer.substr(0, end);
    buffer.erase(0, end + 1);
    // The match is exact, so trailing blanks or a carriage return make the line invalid. The
    // recorded problem outranks everything else in the verdict.
    if (line != "START_SOLUTION") {
      result.keeper_problem = "invalid command from the controller: \"" + line + "\"";
      break;
    }
    // With one process allowed, a second request finds next at 1, equal to the channel count, and
    // gets no reply.
    if (next >= channels.size()) break;  // CMS's keeper stops at its process limit
    Channels& pair = channels[next];
    platform::ChildCommand solution;
    solution.arguments = options.program;
    solution.cpu_seconds = options.time_limit;
    solution.standard_input = pair.to_solution[0];
    solution.standard_output = pair.from_solution[1];
    result.programs.push_back(PartyEnd{});
    int process = platform::start_child(solution, error);
    if (process < 0) {
      platform::kill_child(controller_process);
      result.system_problem = "cannot start the program: " + error_text(error);
      return false;
    }
    result.programs.back().ran = true;
    started.push_back({process, &result.programs.back()});
    // The solution has its own copies now. Keeping these would hide its exit from the controller,
    // which would wait for an end of file that never comes.
    platform::close_descriptor(pair.to_solution[0]);
    platform::close_descriptor(pair.from_solution[1]);
    pair.to_solution[0] = pair.from_solution[1] = -1;
    // For a pair inherited as 7 and 8 the reply is "7 8" and a newline: write to 7, read from 8.
    platform::write_to(to_controller[1],
                       std::to_string(pair.controller_writes) + " " + std::to_string(pair.controller_reads) + "\n");
    ++next;
  }
  // Closed before the wait, so that a controller still reading for a reply can meet end of file
  // and need not sit until the deadline.
  platform::close_descriptor(to_controller[1]);
  platform::close_descriptor(from_controller[0]);
  for (Channels& pair : channels) {
    close_pair(pair.to_solution);
    close_pair(pair.from_solution);
  }
  int order = 0;
  wait_for_all(started, start, deadline, order);
  // Read after the wait, when the controller can add no more, and before the file is removed. The
  // score and message lines are taken from this text.
  platform::read_whole_file(error_file, result.interactor_errors);
  for (const std::string& path : {input_copy, error_file}) platform::remove_path(path);
  platform::remove_path(directory);
  result.verdicts = judge("cms-controller", result, options.time_limit);
  return true;
}

}  // namespace checker::interaction_runner
