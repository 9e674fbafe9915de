// The ICPC protocol: `checker <input> <answer> <feedback dir> [flags] < output`,
// exit 42 for an acceptance and 43 for a rejection, the message in
// judgemessage.txt, a score in score.txt, a failure in judgeerror.txt.

#include "checker/result_code.h"
#include "protocol/call_steps.h"
#include "reader/check_file_access.h"

namespace checker::detail {

void call_icpc(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  const char* const* words = line.arguments + (line.argument_count > 0 ? 1 : 0);
  if (count < 3) end_with_usage(line, " <input> <answer> <feedback directory> [flags] < <output>");
  open_feedback_directory(set_up.place, words[2]);
  take_flags({words + 3, static_cast<std::size_t>(count - 3)});
  require_standard_input(standard_input_closed, LibraryText::output_stdin_closed,
                         LibraryText::output_stdin_terminal);
  set_up.place.judged_paths[0] = words[0];
  set_up.place.judged_paths[2] = words[1];
  CheckFileAccess::open_lasting(input_file, words[0], FileRole::input);
  CheckFileAccess::open_lasting(answer_file, words[1], FileRole::answer);
  require_jury_files();
  output_file.open_standard_input(STANDARD_INPUT_NAME, FileRole::output);
}

JudgeOutput render_icpc(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  std::optional<std::int64_t> earned;
  if (verdict.score) earned = verdict.score->earned;
  else if (verdict.points) earned = *verdict.points;
  if (verdict.outcome == Outcome::partial && earned && *earned < 0) {
    std::string shown = decimal(*earned);
    return render_icpc(failure_verdict(LibraryText::score_out_of_range, shown), setting);
  }
  std::string line = verdict_line(verdict, setting, false) + "\n";
  switch (verdict.outcome) {
    case Outcome::accepted:
      output.exit_code = 42;
      break;
    case Outcome::wrong_answer:
    case Outcome::wrong_format:
      output.exit_code = 43;
      break;
    case Outcome::partial:
      // A partial verdict with no figure is no acceptance, and a score goes
      // only with 42.
      output.exit_code = earned ? 42 : 43;
      if (earned) output.feedback_files.push_back({"score.txt", decimal(*earned) + "\n"});
      break;
    case Outcome::fail:
      output.exit_code = static_cast<int>(ResultCode::fail);
      output.feedback_files.push_back({"judgeerror.txt", line});
      output.standard_error = line;
      return output;
  }
  output.feedback_files.insert(output.feedback_files.begin(), {"judgemessage.txt", line});
  return output;
}

}  // namespace checker::detail
