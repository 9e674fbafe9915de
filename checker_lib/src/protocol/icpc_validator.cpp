// ICPC input validators: `validator [flags] < input`, exit 42 for a valid
// input, 43 and the reason on standard error for an invalid one.

#include "checker/result_code.h"
#include "protocol/call_steps.h"
#include "protocol/texts.h"

namespace checker::detail {

void call_icpc_validator(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  const char* const* words = line.arguments + (line.argument_count > 0 ? 1 : 0);
  take_flags({words, static_cast<std::size_t>(count)});
  require_standard_input(standard_input_closed, LibraryText::input_stdin_closed,
                         LibraryText::input_stdin_terminal);
  // The input is what is judged here: its faults are the verdict, as the
  // output's are in a checker. Output and answer read as empty.
  set_up.tail_file = &input_file;
  output_file.reset_current(true);
  answer_file.reset_current(true);
  input_file.open_standard_input(STANDARD_INPUT_NAME, FileRole::output);
}

// A valid input exits 42 in silence; every rejection is an invalid input
// with its reason on standard error.
JudgeOutput render_icpc_validator(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  if (verdict.outcome == Outcome::accepted) {
    output.exit_code = 42;
  } else if (verdict.outcome == Outcome::fail) {
    output.exit_code = static_cast<int>(ResultCode::fail);
    output.standard_error = verdict_line(verdict, setting, false) + "\n";
  } else {
    output.exit_code = 43;
    output.standard_error = verdict_line(verdict, setting, false, invalid_input_text(setting.language)) + "\n";
  }
  return output;
}

}  // namespace checker::detail
