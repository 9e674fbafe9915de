// The ICPC protocol: `checker <input> <answer> <feedback dir> [flags] < output`,
// exit 42 for an acceptance and 43 for a rejection, the message in
// judgemessage.txt (the contestant's own text in teammessage.txt), a score
// in score.txt or score_multiplier.txt, a failure in judgeerror.txt.

#include "checker/result_code.h"
#include "passes/pass_run.h"
#include "protocol/call_steps.h"
#include "reader/check_file_access.h"
#include "protocol/answer_check.h"

namespace checker::detail {

namespace {

// The ICPC feedback files a run may leave: those the rendering writes, and
// the team's message, which a judge shows to the team. A run removes an
// earlier run's files of these names before it writes its own.
constexpr const char* ICPC_FEEDBACK_FILE_NAMES[] = {"judgemessage.txt", "judgeerror.txt", "score.txt",
                                                    "score_multiplier.txt", "teammessage.txt"};

// Removes the feedback files an earlier run left in the directory, so that
// none of them stands beside this run's verdict; a later pass of a
// multi-pass problem keeps judgemessage.txt, which it appends to. A judged
// file under one of their names is the judge's error: nothing is written
// into the directory then, and nothing removed.
void clear_feedback_files(ReportPlace& place, const char* input, const char* answer, bool later_pass) {
  // A name no entry has, as in the fresh directory judges give each run,
  // needs no look and no removal.
  bool listed = false;
  for (const char* name : ICPC_FEEDBACK_FILE_NAMES) listed = listed || place.feedback_entries.may_hold(name);
  if (!listed) return;
  platform::FileIdentity judged[3];
  std::size_t count = 0;
  for (const char* path : {input, answer})
    if (platform::identity_of_path(path, judged[count])) ++count;
  if (platform::identity_of(platform::STANDARD_INPUT, judged[count])) ++count;
  bool present[std::size(ICPC_FEEDBACK_FILE_NAMES)] = {};
  std::size_t at = 0;
  for (const char* name : ICPC_FEEDBACK_FILE_NAMES) {
    if (!place.feedback_entries.may_hold(name)) {
      ++at;
      continue;
    }
    platform::DirectoryEntry entry = platform::entry_in_directory(place.feedback_directory, name, {judged, count});
    if (entry == platform::DirectoryEntry::judged) {
      platform::close_file(place.feedback_directory);
      place.feedback_directory = -1;
      fail_with(LibraryText::feedback_file_judged, name);
    }
    present[at++] = entry != platform::DirectoryEntry::absent;
  }
  at = 0;
  for (const char* name : ICPC_FEEDBACK_FILE_NAMES) {
    int error = 0;
    if (later_pass && std::string_view(name) == "judgemessage.txt") {
      ++at;
      continue;
    }
    if (present[at++] && !platform::remove_file_in_directory(place.feedback_directory, name, error))
      fail_with(LibraryText::feedback_remove_error, name, error);
  }
}

// The test's points in score.txt, or its share of the test's maximum in
// score_multiplier.txt, as the score's unit says.
FeedbackFile icpc_score_file(const Score& score) {
  if (score.unit == ScoreUnit::fraction) return {"score_multiplier.txt", fraction_text(score) + "\n"};
  return {"score.txt", decimal(score.earned) + "\n"};
}

}  // namespace

void call_icpc(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  const char* const* words = line.arguments + (line.argument_count > 0 ? 1 : 0);
  if (count < 3) end_with_usage(line, " <input> <answer> <feedback directory> [flags] < <output>");
  open_feedback_directory(set_up.place, words[2]);
  bool later_pass = start_pass(set_up.place, words[2]);
  clear_feedback_files(set_up.place, words[0], words[1], later_pass);
  take_flags({words + 3, static_cast<std::size_t>(count - 3)});
  require_standard_input(standard_input_closed, LibraryText::output_stdin_closed,
                         LibraryText::output_stdin_terminal);
  set_up.place.judged_paths[0] = words[0];
  set_up.place.judged_paths[2] = words[1];
  CheckFileAccess::open_lasting(input_file, words[0], FileRole::input);
  CheckFileAccess::open_lasting(answer_file, words[1], FileRole::answer);
  require_jury_files();
  remove_next_pass_input(set_up.place);
  output_file.open_standard_input(STANDARD_INPUT_NAME, output_role(nullptr, words[1]));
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
      if (verdict.score && verdict.score->unit != ScoreUnit::pass_fail)
        output.feedback_files.push_back(icpc_score_file(*verdict.score));
      break;
    case Outcome::wrong_answer:
    case Outcome::wrong_format:
      output.exit_code = 43;
      break;
    case Outcome::partial:
      // A partial verdict with no figure, or one of a problem that scores
      // whole tests, is no acceptance, and a score goes only with 42.
      if (verdict.score && verdict.score->unit == ScoreUnit::pass_fail) earned.reset();
      output.exit_code = earned ? 42 : 43;
      if (verdict.score && earned) output.feedback_files.push_back(icpc_score_file(*verdict.score));
      else if (earned) output.feedback_files.push_back({"score.txt", decimal(*earned) + "\n"});
      break;
    case Outcome::fail:
      output.exit_code = static_cast<int>(ResultCode::fail);
      output.feedback_files.push_back({"judgeerror.txt", line});
      output.standard_error = line;
      return output;
  }
  output.feedback_files.insert(output.feedback_files.begin(), {"judgemessage.txt", line});
  // The team's own text, only when the checker wrote one: the judges' one
  // may hold the jury's answer.
  if (verdict.contestant_comment)
    output.feedback_files.insert(output.feedback_files.begin() + 1,
                                 {"teammessage.txt", verdict_line(for_contestant(verdict), setting, false) + "\n"});
  add_pass_files(verdict.outcome, output);
  return output;
}

}  // namespace checker::detail
