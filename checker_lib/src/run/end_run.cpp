#include "checker/finish.h"

#include <utility>

#include "checker/check_file.h"
#include "reader/check_file_access.h"
#include "run/end_run.h"
#include "platform.h"
#include "run/run_context.h"

namespace checker {

ShortString result_file_name;

namespace detail {

RunContext& this_run() {
  static RunContext run;
  return run;
}

BlamedFile blamed(const CheckFile& file) {
  const char* path = this_run().judged_paths[static_cast<int>(file.role())];
  if (path != nullptr && ShortString(path) == file.name()) return {file.role(), path};
  return {file.role(), file.name().view()};
}

Verdict decide_verdict(const Finding& finding, CheckFile& output) {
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
      if (!output.seek_end()) {
        verdict = Verdict{};
        verdict.outcome = Outcome::wrong_format;
        verdict.code = static_cast<int>(ResultCode::wrong_format);
        verdict.text = LibraryText::extra_output;
        verdict.blamed = blamed(output);
        // In the answer check the output is the jury's answer: more after it
        // is the jury's fault.
        if (output.role() == FileRole::answer) {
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

void end_run(const Finding& found) {
  RunContext& run = this_run();
  Finding finding = found;
  if (run.end_interaction != nullptr) std::exchange(run.end_interaction, nullptr)(finding);
  Verdict verdict = decide_verdict(finding, *run.tail_file);
  ReportEnd end = run.report->write(verdict, run);
  run.console.flush();
  // A failure ends the run where it stands; otherwise the files are closed
  // first, their descriptors by the process's end.
  if (!end.failed)
    for (CheckFile* file : run.judged_files) CheckFileAccess::close_as_process_ends(*file);
  platform::end_process(end.exit_code);
}

}  // namespace detail

void finish(ResultCode code, std::string_view comment) {
  detail::Finding finding;
  finding.code = code;
  finding.comment = comment;
  detail::end_run(finding);
}

void finish(ResultCode code, Comments comments) {
  detail::Finding finding;
  finding.code = code;
  finding.comment = comments.judges;
  finding.contestant_comment = comments.contestant;
  detail::end_run(finding);
}

}  // namespace checker
