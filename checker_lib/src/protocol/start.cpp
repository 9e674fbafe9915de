#include "start.h"

#include <string_view>

#include "checker/check_file.h"
#include "checker/start_up.h"
#include "run/answer_check.h"
#include "run/end_run.h"
#include "protocol_report.h"
#include "options/option_parsing.h"
#include "run/run_context.h"
#include "typed/required_files.h"
#include "typed/texts.h"

namespace checker::detail {

namespace {

constexpr std::string_view STANDARD_INPUT_NAME = "standard input";

// Scans back from the end for the last separator, so "bin/check" gives "check". A path ending in a
// separator gives an empty name, and one without a separator comes back whole.
std::string_view file_name_of(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (platform::is_directory_separator(path[i - 1])) return path.substr(i);
  return path;
}

// Does not return, so callers go on without a branch of their own. A system_error of 0 means that
// there is no system reason to add to the message.
[[noreturn]] void fail_with(LibraryText text, std::string_view argument = {}, int system_error = 0) {
  Finding finding;
  finding.text = text;
  finding.text_argument = argument;
  finding.system_error = system_error;
  end_run(finding);
}

[[noreturn]] void fail_with_comment(std::string_view comment) {
  Finding finding;
  finding.comment = comment;
  end_run(finding);
}

[[noreturn]] void usage(const ChosenProtocol& chosen, std::string_view arguments) {
  // A process can be started with no arguments at all; the name is then empty instead of being
  // read through a null pointer.
  std::string_view path = chosen.argument_count > 0 && chosen.arguments[0] != nullptr
                              ? chosen.arguments[0] : "";
  // `arguments` brings its own leading space. The joined line is kept in program_name because the
  // finding needs it as one text.
  program_name = ShortString(file_name_of(path)) + arguments;
  fail_with(LibraryText::usage, program_name.view());
}

void open_feedback_directory(ProtocolRun& run, const char* path) {
  int error = 0;
  int directory = platform::open_directory(path, error);
  // Both failures end as -1 and share the report below, with `error` set by the call that failed.
  // The run gets the descriptor only once the directory is known to be writable.
  if (directory != -1 && !platform::directory_is_writable(directory, error)) {
    platform::close_file(directory);
    directory = -1;
  }
  if (directory == -1) fail_with(LibraryText::feedback_directory_error, path, error);
  run.feedback_directory = directory;
}

// Removes the feedback files an earlier run left in the directory, so that
// none of them stands beside this run's verdict. A judged file under one of
// their names is the judge's error: nothing is written into the directory
// then, and nothing removed.
void clear_feedback_files(ProtocolRun& run, const char* input, const char* answer) {
  platform::FileIdentity judged[3];
  std::size_t count = 0;
  for (const char* path : {input, answer})
    if (platform::identity_of_path(path, judged[count])) ++count;
  if (platform::identity_of(platform::STANDARD_INPUT, judged[count])) ++count;
  for (const char* name : ICPC_FEEDBACK_FILE_NAMES) {
    if (platform::names_judged_file_in_directory(run.feedback_directory, name, {judged, count})) {
      platform::close_file(run.feedback_directory);
      run.feedback_directory = -1;
      fail_with(LibraryText::feedback_file_judged, name);
    }
  }
  for (const char* name : ICPC_FEEDBACK_FILE_NAMES) {
    int error = 0;
    if (!platform::remove_file_in_directory(run.feedback_directory, name, error))
      fail_with(LibraryText::feedback_remove_error, name, error);
  }
}

// The judge's flags, read as the checker's declared options spelled without
// `--` (checker/options.h); a checker that declares none takes no flag.
void take_flags(ProtocolRun& run, std::span<const char* const> flags) {
  run.flags = flags;
  // The count of flags accepted from the front is also the index of the first one refused: with
  // three flags and a count of 1, flags[1] is named.
  std::size_t taken = parse_options(flags, OptionSpelling::icpc);
  if (taken < flags.size()) fail_with(LibraryText::unknown_flag, flags[taken]);
}

// `was_closed` has to come from the start of the process: on POSIX systems a file opened since
// then, such as the feedback directory, may have been given the free descriptor 0.
void require_standard_input(bool was_closed, LibraryText closed, LibraryText terminal) {
  platform::StandardInput state = platform::standard_input_state(was_closed);
  if (state == platform::StandardInput::closed) fail_with(closed);
  if (state == platform::StandardInput::terminal) fail_with(terminal);
}

// The files the checker requires are the jury's: their absence outweighs a
// missing output, so they are opened, and looked at, before the output.
void require_jury_files() {
  for (const CheckFile* file : {&input_file, &answer_file})
    if (is_required(file->role()) && !file->is_open())
      file->finish(ResultCode::fail, texts::required_file_missing(file->role()));
}

void start_icpc(RunContext& run, const ChosenProtocol& chosen, const char* const* words, int count,
                bool standard_input_closed) {
  if (count < 3) usage(chosen, " <input> <answer> <feedback directory> [flags] < <output>");
  open_feedback_directory(run.protocol, words[2]);
  clear_feedback_files(run.protocol, words[0], words[1]);
  take_flags(run.protocol, {words + 3, static_cast<std::size_t>(count - 3)});
  require_standard_input(standard_input_closed, LibraryText::output_stdin_closed,
                         LibraryText::output_stdin_terminal);
  run.judged_paths[0] = words[0];
  run.judged_paths[2] = words[1];
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[1], FileRole::answer);
  require_jury_files();
  output_file.open_standard_input(STANDARD_INPUT_NAME, output_role(nullptr, words[1]));
}

void start_icpc_validator(RunContext& run, const char* const* words, int count,
                          bool standard_input_closed) {
  // There are no positional words in this mode, so every word is a flag and there is no word count
  // to check.
  take_flags(run.protocol, {words, static_cast<std::size_t>(count)});
  require_standard_input(standard_input_closed, LibraryText::input_stdin_closed,
                         LibraryText::input_stdin_terminal);
  // The input is what is judged here: its faults are the verdict, as the
  // output's are in a checker. Output and answer read as empty.
  run.tail_file = &input_file;
  output_file.reset_current(true);
  answer_file.reset_current(true);
  // The role is deliberately that of the output, though the reader is input_file; messages about a
  // file in that role do not add its name in parentheses.
  input_file.open_standard_input(STANDARD_INPUT_NAME, FileRole::output);
}

// Under CMS and ejudge standard output carries the score: the checker's own
// writes there (a printf left in for debugging) go to standard error, so
// that nothing but the score line reaches the judge's standard output.
// Made once the judged files are open, so that the copy never takes a
// descriptor a judged file needs: where none is left for it (a judge that
// leaves the checker exactly the descriptors of its files), standard output
// stays as it is; the checker's own writes then reach it too, but the
// verdict stands.
void keep_standard_output_for_score() {
  int error = 0;
  platform::keep_standard_output_for_score(error);
}

void start_cms(RunContext& run, const ChosenProtocol& chosen, const char* const* words, int count) {
  if (count != 3 && count != 4) usage(chosen, " <input> <answer> <output> [outputonly|batch]");
  if (count == 4 && std::string_view(words[3]) != "outputonly" && std::string_view(words[3]) != "batch")
    fail_with(LibraryText::bad_extra_argument, words[3]);
  run.judged_paths[0] = words[0];
  run.judged_paths[1] = words[2];
  run.judged_paths[2] = words[1];
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[1], FileRole::answer);
  require_jury_files();
  output_file.open(words[2], output_role(words[2], words[1]));
  keep_standard_output_for_score();
}

void start_ejudge(RunContext& run, const ChosenProtocol& chosen, const char* const* words, int count) {
  if (count != 2 && count != 3) usage(chosen, " <input> <output> [<answer>]");
  run.judged_paths[0] = words[0];
  run.judged_paths[1] = words[1];
  if (count == 3) run.judged_paths[2] = words[2];
  auto open_answer = [&] {
    // Without an answer the reader reads as an empty file, as a missing one does.
    if (count == 3) answer_file.open(words[2], FileRole::answer);
    else answer_file.reset_current(true);
  };
  input_file.open(words[0], FileRole::input);
  if (any_required()) {
    // A problem configured without an answer: a checker that needs one
    // cannot check, however the output reads.
    if (count == 2 && is_required(FileRole::answer))
      fail_with_comment(texts::required_file_not_given(FileRole::answer));
    open_answer();
    require_jury_files();
    output_file.open(words[1], output_role(words[1], count == 3 ? words[2] : nullptr));
  } else {
    output_file.open(words[1], output_role(words[1], count == 3 ? words[2] : nullptr));
    open_answer();
  }
  keep_standard_output_for_score();
}

}  // namespace

void start_protocol_run(const ChosenProtocol& chosen, bool standard_input_closed) {
  RunContext& run = this_run();
  // The protocol, report and language are set before any step that can fail, so that a start-up
  // failure is already reported in the judge's own form.
  run.protocol.protocol = chosen.protocol;
  run.report = &protocol_report();
  run.protocol.language = language_named(platform::environment_variable("CHECKER_LANGUAGE"));
  std::string_view maximum = platform::environment_variable("EJUDGE_MAX_SCORE");
  // An empty value counts as unset.
  if (!maximum.empty()) run.protocol.ejudge_max_score = maximum;
  // Four arguments, the program's name included, give a count of 3 and words starting at
  // arguments[1]. With no arguments the count is 0 and the pointer is not moved.
  int count = chosen.argument_count > 0 ? chosen.argument_count - 1 : 0;
  const char* const* words = chosen.arguments + (chosen.argument_count > 0 ? 1 : 0);
  switch (chosen.protocol) {
    case Protocol::icpc:
      start_icpc(run, chosen, words, count, standard_input_closed);
      return;
    case Protocol::icpc_validator:
      start_icpc_validator(run, words, count, standard_input_closed);
      return;
    case Protocol::cms:
      start_cms(run, chosen, words, count);
      return;
    case Protocol::ejudge:
      start_ejudge(run, chosen, words, count);
      return;
    case Protocol::native:
      return;
  }
}

}  // namespace checker::detail
