#include "reader/check_file_access.h"
#include "verdict/verdict.h"

namespace checker::detail {

namespace {

Verdict decide_code(const Finding& finding, CheckFile& tail) {
  Verdict verdict;
  verdict.code = static_cast<int>(finding.code);
  verdict.comment = finding.comment;
  verdict.text = finding.text;
  verdict.text_argument = finding.text_argument;
  verdict.blamed = finding.blamed;
  verdict.system_error = finding.system_error;
  verdict.contestant_comment = finding.contestant_comment;
  // A score in range (finish_with_score checked it): a whole one is an
  // acceptance that keeps its score, any other is partial credit.
  verdict.score = finding.score;
  if (finding.score && finding.score->earned == finding.score->out_of) verdict.code = 0;
  if (finding.score && finding.score->earned != finding.score->out_of) {
    verdict.outcome = Outcome::partial;
    return verdict;
  }
  switch (verdict.code) {
    case 0:
      verdict.outcome = Outcome::accepted;
      if (!tail.seek_end()) {
        verdict = Verdict{};
        verdict.outcome = Outcome::wrong_format;
        verdict.code = static_cast<int>(ResultCode::wrong_format);
        verdict.text = LibraryText::extra_output;
        verdict.blamed = blamed(tail);
        // In the answer check the output is the jury's answer: more after it
        // is the jury's fault.
        if (tail.role() == FileRole::answer) {
          verdict.outcome = Outcome::fail;
          verdict.code = static_cast<int>(ResultCode::fail);
        }
      }
      break;
    case 1:
      verdict.outcome = Outcome::wrong_answer;
      break;
    case 2:
      verdict.outcome = Outcome::wrong_format;
      break;
    case 3:
    case 4:
      verdict = Verdict{};
      verdict.text = LibraryText::invalid_code;
      break;
    case 5:
      break;
    default:
      verdict.outcome = Outcome::partial;
      if (verdict.code != static_cast<int>(ResultCode::partial)) verdict.points = verdict.code - 6;
  }
  return verdict;
}

}  // namespace

Verdict decide_verdict(const Finding& finding, CheckFile& tail, bool end_mark_rejected) {
  Verdict verdict = decide_code(finding, tail);
  // A reader's file ends at its first Ctrl-Z.
  if (end_mark_rejected && verdict.outcome == Outcome::accepted && CheckFileAccess::ended_at_end_mark_byte(tail)) {
    verdict = Verdict{};
    verdict.text = LibraryText::end_mark_in_input;
    verdict.outcome = Outcome::wrong_format;
    verdict.code = static_cast<int>(ResultCode::wrong_format);
  }
  return verdict;
}

}  // namespace checker::detail
