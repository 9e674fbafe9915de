/*
 * Ends runs at faults of the call and prepares what a call needs before judging: feedback
 * directory, flags, standard input, jury files. The checks funnel a fault into a Finding for
 * end_run, which does not return, so code after a check may rely on it having passed.
 */
#include "protocol/call_steps.h"

#include "checker/start_up.h"
#include "options/option_parsing.h"
#include "typed/required_files.h"
#include "texts/reading_texts.h"

namespace checker::detail {

std::string_view file_name_of(std::string_view path) {
  // `i` stays one past the byte examined, so the unsigned index stops at 0 without wrapping. For
  // "bin/check" it stops at 4 and gives "check"; a path ending in a separator gives an empty name.
  for (std::size_t i = path.size(); i > 0; --i)
    if (platform::is_directory_separator(path[i - 1])) return path.substr(i);
  return path;
}

void fail_with(LibraryText text, std::string_view argument, int system_error) {
  Finding finding;
  finding.text = text;
  finding.text_argument = argument;
  finding.system_error = system_error;
  end_run(finding);
}

void fail_with_comment(std::string_view comment) {
  Finding finding;
  finding.comment = comment;
  end_run(finding);
}

void keep_standard_output_for_score() {
  int error = 0;
  platform::keep_standard_output_for_score(error);
}

void end_with_usage(const CommandLine& line, std::string_view arguments) {
  std::string_view path = line.argument_count > 0 && line.arguments[0] != nullptr ? line.arguments[0] : "";
  // The joined text is kept in program_name rather than a temporary, so the view passed on
  // outlives this statement.
  program_name = ShortString(file_name_of(path)) + arguments;
  fail_with(LibraryText::usage, program_name.view());
}

void open_feedback_directory(ReportPlace& place, const char* path) {
  int error = 0;
  int directory = platform::open_directory(path, error);
  if (directory != -1 && !platform::directory_is_writable(directory, error)) {
    platform::close_file(directory);
    // An unwritable directory joins the path of one that did not open, with `error` from whichever
    // step failed.
    directory = -1;
  }
  if (directory == -1) fail_with(LibraryText::feedback_directory_error, path, error);
  place.feedback_directory = directory;
  // Listed before the removal, which works from these names.
  place.feedback_entries.complete = platform::list_directory(directory, place.feedback_entries.names, error);
  platform::remove_abandoned_temporaries(directory, place.feedback_entries.names);
}

void take_flags(std::span<const char* const> flags) {
  std::size_t taken = parse_options(flags, OptionSpelling::icpc);
  // parse_options returns how many flags it took, so flags[taken] is the first one refused.
  if (taken < flags.size()) fail_with(LibraryText::unknown_flag, flags[taken]);
}

void require_standard_input(bool was_closed, LibraryText closed, LibraryText terminal) {
  platform::StandardInput state = platform::standard_input_state(was_closed);
  if (state == platform::StandardInput::closed) fail_with(closed);
  if (state == platform::StandardInput::terminal) fail_with(terminal);
}

void require_jury_files() {
  for (const CheckFile* file : {&input_file, &answer_file})
    if (is_required(file->role()) && !file->is_open())
      file->finish(ResultCode::fail, texts::required_file_missing(file->role()));
}

}  // namespace checker::detail
