// Every judge's wiring of an interactor, from one source:
//   native  interactor <input> <output file> <answer> [<result file>]
//   ICPC    interactor <input> <answer> <feedback dir> [flags]   (DOMjudge: the same)
//   CMS     manager <from user 0> <to user 0> [<from user 1> <to user 1> ...] < <input>
//   CMS     controller   (Interactive: input.txt; START_SOLUTION on standard output
//                         is answered "<to solution> <from solution>" on standard input)
//   ejudge  interactor <input> <output file> [<answer> [<program's pid>]]
// The program talks on standard input and output, but under CMS, where
// each user process has a pair of named pipes.

#include "interact/wiring.h"

#include <string_view>

#include "channels.h"
#include "checker/check_file.h"
#include "checker/finish.h"
#include "checker/format.h"
#include "checker/start_up.h"
#include "interact/controller_report.h"
#include "interact/session.h"
#include "options/option_parsing.h"
#include "passes/pass_run.h"
#include "protocol/call_steps.h"
#include "platform.h"
#include "reader/finding.h"
#include "run/run_context.h"
#include "texts/interaction_texts.h"
#include "texts/library_text.h"
#include "texts/reading_texts.h"
#include "typed/required_files.h"

namespace checker::detail {

namespace {

[[noreturn]] void fail_saying(std::string message) {
  session().message = std::move(message);
  Finding finding;
  finding.comment = session().message;
  end_run(finding);
}

// The program on this process's standard input and output.
void connect_standard_channels(bool standard_input_closed) {
  platform::StandardInput state = platform::standard_input_state(standard_input_closed);
  if (state == platform::StandardInput::closed) fail_saying(std::string(interaction_texts::OUTPUT_STDIN_CLOSED));
  session().programs.push_back(ProgramAccess::make(0, 1, platform::STANDARD_INPUT, 1, false));
}

void start_native(RunContext& run, const CommandLine& chosen, const char* const* words, int count,
                  bool standard_input_closed) {
  if (count > 0) {
    std::size_t options = parse_options({words, static_cast<std::size_t>(count)}, OptionSpelling::native);
    words += options;
    count -= static_cast<int>(options);
  }
  if (count != 3 && count != 4) end_with_usage(chosen, interaction_texts::NATIVE_SYNOPSIS);
  run.set_up.place.result_path = count == 4 ? words[3] : nullptr;
  result_file_name = ShortString(count == 4 ? words[3] : "");
  run.set_up.place.judged_paths[0] = words[0];
  run.set_up.place.judged_paths[1] = words[1];
  run.set_up.place.judged_paths[2] = words[2];
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[2], FileRole::answer);
  require_jury_files();
  session().checker_output_path = words[1];
  connect_standard_channels(standard_input_closed);
}

void start_icpc(RunContext& run, const CommandLine& chosen, const char* const* words, int count,
                bool standard_input_closed) {
  if (count < 3) end_with_usage(chosen, interaction_texts::ICPC_SYNOPSIS);
  open_feedback_directory(run.set_up.place, words[2]);
  start_pass(run.set_up.place, words[2]);
  std::span<const char* const> flags{words + 3, static_cast<std::size_t>(count - 3)};
  std::size_t taken = parse_options(flags, OptionSpelling::icpc);
  if (taken < flags.size()) fail_with(LibraryText::unknown_flag, flags[taken]);
  run.set_up.place.judged_paths[0] = words[0];
  run.set_up.place.judged_paths[2] = words[1];
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[1], FileRole::answer);
  require_jury_files();
  remove_next_pass_input(run.set_up.place);
  connect_standard_channels(standard_input_closed);
}

// CMS's Interactive controller: called with no argument, the input as
// input.txt in the working directory; solution processes are asked for as
// the interactor first talks to each (program(i)). CMS's row with the
// controller's report.
void start_cms_controller(RunContext& run) {
  static ProtocolRow controller_row = protocol_row(Protocol::cms);
  controller_row.report = &controller_report;
  run.protocol = &controller_row;
  run.set_up.place.judged_paths[0] = "input.txt";
  input_file.open("input.txt", FileRole::input);
  answer_file.reset_current(true);
  require_jury_files();
  session().starts_solutions = true;
}

void start_cms(RunContext& run, const CommandLine& chosen, const char* const* words, int count) {
  if (count == 0) {
    start_cms_controller(run);
    return;
  }
  if (count < 2 || count % 2 != 0) end_with_usage(chosen, interaction_texts::CMS_SYNOPSIS);
  input_file.open_standard_input(STANDARD_INPUT_NAME, FileRole::input);
  answer_file.reset_current(true);
  require_jury_files();
  std::size_t programs = static_cast<std::size_t>(count / 2);
  // Every channel from a user is opened first, without waiting for its
  // writer; then each channel to a user, which waits for its reader: so the
  // users may open their two ends in either order.
  std::vector<int> from_user(programs);
  int error = 0;
  for (std::size_t i = 0; i < programs; ++i) {
    from_user[i] = platform::open_pipe_for_reading(words[2 * i], error);
    if (from_user[i] == -1) fail_with(LibraryText::file_open_error, words[2 * i], error);
  }
  for (std::size_t i = 0; i < programs; ++i) {
    int to_user = platform::open_pipe_for_writing(words[2 * i + 1], error);
    if (to_user == -1) fail_with(LibraryText::file_open_error, words[2 * i + 1], error);
    session().programs.push_back(ProgramAccess::make(i, programs, from_user[i], to_user, true));
  }
}

void start_ejudge(RunContext& run, const CommandLine& chosen, const char* const* words, int count,
                  bool standard_input_closed) {
  if (count < 2 || count > 4) end_with_usage(chosen, interaction_texts::EJUDGE_SYNOPSIS);
  run.set_up.place.judged_paths[0] = words[0];
  run.set_up.place.judged_paths[1] = words[1];
  if (count >= 3) run.set_up.place.judged_paths[2] = words[2];
  input_file.open(words[0], FileRole::input);
  if (count >= 3) answer_file.open(words[2], FileRole::answer);
  else answer_file.reset_current(true);
  require_jury_files();
  session().checker_output_path = words[1];
  connect_standard_channels(standard_input_closed);
}

}  // namespace

void start_interaction(const ChosenProtocol& protocol, bool standard_input_closed) {
  const CommandLine& chosen = protocol.line;
  RunContext& run = this_run();
  run.end_interaction = &end_interaction;
  run.protocol = protocol.row;
  take_protocol_defaults(protocol.row->defaults);
  // No output file is read: the program's output is its messages.
  output_file.reset_current(true);
  int count = chosen.argument_count > 0 ? chosen.argument_count - 1 : 0;
  const char* const* words = chosen.arguments + (chosen.argument_count > 0 ? 1 : 0);
  if (protocol.row->protocol != Protocol::native) {
    run.set_up.place.language = language_named(platform::environment_variable("CHECKER_LANGUAGE"));
    std::string_view maximum = platform::environment_variable("EJUDGE_MAX_SCORE");
    if (!maximum.empty()) run.set_up.place.ejudge_max_score = maximum;
  }
  switch (protocol.row->protocol) {
    case Protocol::native:
      start_native(run, chosen, words, count, standard_input_closed);
      break;
    case Protocol::icpc:
      start_icpc(run, chosen, words, count, standard_input_closed);
      break;
    case Protocol::cms:
      start_cms(run, chosen, words, count);
      break;
    case Protocol::ejudge:
      start_ejudge(run, chosen, words, count, standard_input_closed);
      break;
    case Protocol::icpc_validator:
      fail_saying(std::string(interaction_texts::NOT_A_VALIDATOR));
  }
  // The transcript, when the environment asks for one (the runner does).
  session().transcript.open(platform::environment_variable("CHECKER_TRANSCRIPT").data(),
                            session().starts_solutions ? 2 : program_count());
}

}  // namespace checker::detail
