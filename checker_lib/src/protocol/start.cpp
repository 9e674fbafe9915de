#include "start.h"

#include <string_view>

#include "checker/check_file.h"
#include "checker/finish.h"
#include "checker/start_up.h"
#include "messages.h"

namespace checker::detail {

namespace {

std::string_view file_name_of(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (platform::is_directory_separator(path[i - 1])) return path.substr(i);
  return path;
}

[[noreturn]] void usage(const ChosenProtocol& chosen, std::string_view arguments) {
  std::string_view path = chosen.argument_count > 0 && chosen.arguments[0] != nullptr
                              ? chosen.arguments[0] : "";
  program_name = ShortString(file_name_of(path)) + arguments;
  finish(ResultCode::fail, messages::USAGE + " " + program_name);
}

void open_feedback_directory(ProtocolRun& run, const char* path) {
  run.feedback_path = path;
  int error = 0;
  int directory = platform::open_directory(path, error);
  if (directory != -1 && !platform::directory_is_writable(directory, error)) {
    platform::close_file(directory);
    directory = -1;
  }
  if (directory == -1)
    finish(ResultCode::fail,
           messages::FEEDBACK_DIRECTORY_ERROR + path + ": " + platform::error_text(error));
  run.feedback_directory = directory;
}

void start_icpc(ProtocolRun& run, const ChosenProtocol& chosen, const char* const* words,
                int count, platform::StandardInput standard_input) {
  if (count < 3) usage(chosen, " <input> <answer> <feedback directory> [flags] < <output>");
  open_feedback_directory(run, words[2]);
  run.flags = {words + 3, static_cast<std::size_t>(count - 3)};
  if (!run.flags.empty()) finish(ResultCode::fail, messages::UNKNOWN_FLAG + run.flags[0]);
  if (standard_input == platform::StandardInput::closed)
    finish(ResultCode::fail, messages::STDIN_CLOSED);
  if (standard_input == platform::StandardInput::terminal)
    finish(ResultCode::fail, messages::STDIN_TERMINAL);
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[1], FileRole::answer);
  output_file.open_standard_input(messages::STANDARD_INPUT_NAME, FileRole::output);
}

void start_icpc_validator(ProtocolRun& run, const char* const* words, int count,
                          platform::StandardInput standard_input) {
  run.flags = {words, static_cast<std::size_t>(count)};
  if (!run.flags.empty()) finish(ResultCode::fail, messages::UNKNOWN_FLAG + run.flags[0]);
  if (standard_input == platform::StandardInput::closed)
    finish(ResultCode::fail, messages::STDIN_CLOSED_INPUT);
  if (standard_input == platform::StandardInput::terminal)
    finish(ResultCode::fail, messages::STDIN_TERMINAL_INPUT);
  // The input is what is judged here: its faults are the verdict, as the
  // output's are in a checker. Output and answer read as empty.
  run.judged_file = &input_file;
  output_file.reset_current(true);
  answer_file.reset_current(true);
  input_file.open_standard_input(messages::STANDARD_INPUT_NAME, FileRole::output);
}

void start_cms(const ChosenProtocol& chosen, const char* const* words, int count) {
  if (count != 3 && count != 4) usage(chosen, " <input> <answer> <output> [outputonly|batch]");
  if (count == 4 && std::string_view(words[3]) != "outputonly" && std::string_view(words[3]) != "batch")
    finish(ResultCode::fail, messages::BAD_EXTRA_ARGUMENT + words[3]);
  input_file.open(words[0], FileRole::input);
  answer_file.open(words[1], FileRole::answer);
  output_file.open(words[2], FileRole::output);
}

void start_ejudge(const ChosenProtocol& chosen, const char* const* words, int count) {
  if (count != 2 && count != 3) usage(chosen, " <input> <output> [<answer>]");
  input_file.open(words[0], FileRole::input);
  output_file.open(words[1], FileRole::output);
  // Without an answer the reader reads as an empty file, as a missing one does.
  answer_file.open(count == 3 ? words[2] : "", FileRole::answer);
}

}  // namespace

void start_protocol_run(const ChosenProtocol& chosen, platform::StandardInput standard_input) {
  ProtocolRun& run = protocol_run();
  run.protocol = chosen.protocol;
  run.language = language_named(platform::environment_variable("CHECKER_LANGUAGE"));
  std::string_view maximum = platform::environment_variable("EJUDGE_MAX_SCORE");
  if (!maximum.empty()) run.ejudge_max_score = maximum;
  int count = chosen.argument_count > 0 ? chosen.argument_count - 1 : 0;
  const char* const* words = chosen.arguments + (chosen.argument_count > 0 ? 1 : 0);
  switch (run.protocol) {
    case Protocol::icpc:
      start_icpc(run, chosen, words, count, standard_input);
      return;
    case Protocol::icpc_validator:
      start_icpc_validator(run, words, count, standard_input);
      return;
    case Protocol::cms:
      start_cms(chosen, words, count);
      return;
    case Protocol::ejudge:
      start_ejudge(chosen, words, count);
      return;
    case Protocol::native:
      return;
  }
}

}  // namespace checker::detail
