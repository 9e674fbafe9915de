// The CMS protocol: `checker <input> <answer> <output> [outputonly|batch]`,
// the score from 0 to 1 on standard output, the contestant's line and the
// administrators' line on standard error.

#include "checker/result_code.h"
#include "protocol/call_steps.h"
#include "protocol/texts.h"
#include "reader/check_file_access.h"
#include "protocol/answer_check.h"

namespace checker::detail {

namespace {

// The most bytes of the message on the one line CMS shows the contestant;
// the administrators' line holds it whole.
constexpr std::size_t CMS_CONTESTANT_LINE_LIMIT = 1024;

std::string_view cms_keyword(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted:
      return "translate:success";
    case Outcome::partial:
      return "translate:partial";
    default:
      return "translate:wrong";
  }
}

}  // namespace

void call_cms(const CommandLine& line, bool, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  // With no arguments at all, not even a program name, nothing is skipped and the count of 0 leads
  // to the usage text.
  const char* const* words = line.arguments + (line.argument_count > 0 ? 1 : 0);
  if (count != 3 && count != 4) end_with_usage(line, " <input> <answer> <output> [outputonly|batch]");
  // The fourth word is only checked; neither value changes how the call proceeds.
  if (count == 4 && std::string_view(words[3]) != "outputonly" && std::string_view(words[3]) != "batch")
    fail_with(LibraryText::bad_extra_argument, words[3]);
  set_up.place.judged_paths[0] = words[0];
  // judged_paths is ordered input, output, answer, while CMS passes the answer second, hence the
  // crossed indices.
  set_up.place.judged_paths[1] = words[2];
  set_up.place.judged_paths[2] = words[1];
  CheckFileAccess::open_lasting(input_file, words[0], FileRole::input);
  CheckFileAccess::open_lasting(answer_file, words[1], FileRole::answer);
  require_jury_files();
  // Opened after the jury's files have been checked, and in the answer's role when both words name
  // the same file.
  CheckFileAccess::open_lasting(output_file, words[2], output_role(words[2], words[1]));
  keep_standard_output_for_score();
}

JudgeOutput render_cms(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  std::string admin = "ADMIN_MESSAGE: " + verdict_line(verdict, setting, true);
  if (verdict.outcome == Outcome::fail) {
    output.exit_code = static_cast<int>(ResultCode::fail);
    // A failure writes no score: the line goes out plain and again with the administrators'
    // prefix, beside a nonzero exit code. Other outcomes leave the exit code at its default and
    // speak through the score.
    output.standard_error = verdict_line(verdict, setting, true) + "\n" + admin + "\n";
    return output;
  }
  std::string score = verdict.outcome == Outcome::accepted ? "1" : "0";
  if (verdict.outcome == Outcome::partial) {
    // A partial verdict without a score cannot be expressed here, so it is rendered again as a
    // failure; that call returns from the branch above and goes no deeper.
    if (!verdict.score) return render_cms(failure_verdict(LibraryText::score_needs_maximum), setting);
    score = fraction_text(*verdict.score);
  }
  output.standard_output = score + "\n";
  std::string contestant = message_line(for_contestant(verdict), setting, true, CMS_CONTESTANT_LINE_LIMIT);
  // The contestant's line is never left empty: without a message the keyword stands in for it.
  if (contestant.empty()) contestant = cms_keyword(verdict.outcome);
  output.standard_error = contestant + "\n";
  // The administrators' line is left out only when the score is "1" and the contestant saw the
  // bare keyword. An acceptance without a message thus prints just `translate:success`, while a
  // rejection, scored "0", gets the extra line ending in `(score 0)`.
  if (score != "1" || contestant != cms_keyword(verdict.outcome))
    output.standard_error += admin + " (score " + score + ")\n";
  return output;
}

}  // namespace checker::detail
