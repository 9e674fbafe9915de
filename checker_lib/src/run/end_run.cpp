// The one way a run ends: the finding is decided into a verdict, the run's
// protocol's report writes it, and the process ends with the report's exit code.

#include "checker/finish.h"

#include <utility>

#include "checker/audiences.h"
#include "checker/check_file.h"
#include "platform.h"
#include "reader/check_file_access.h"
#include "reader/finding.h"
#include "run/run_context.h"
#include "typed/required_files.h"

namespace checker {

ShortString result_file_name;

namespace detail {

RunContext& this_run() {
  static RunContext run;
  return run;
}

void end_run(const Finding& found) {
  // A missing output is reported only after the checker's JuryCheck, whose
  // fault of the jury's, if it finds one, ends the run first.
  if (found.text == LibraryText::file_missing && found.blamed && found.blamed->role == FileRole::output)
    run_jury_check();
  RunContext& run = this_run();
  Finding finding = found;
  if (run.end_interaction != nullptr) std::exchange(run.end_interaction, nullptr)(finding);
  const ProtocolRow& protocol = *run.protocol;
  Verdict verdict = decide_verdict(finding, *run.set_up.tail_file, protocol.end_mark_rejected);
  ReportPlace& place = run.set_up.place;
  place.result_name = result_file_name;
  ReportEnd end = protocol.report().write(verdict, place);
  place.console.flush();
  // A failure ends the run where it stands; otherwise the files are closed
  // first, their descriptors by the process's end.
  if (!end.failed)
    for (CheckFile* file : place.judged_files) CheckFileAccess::close_as_process_ends(*file);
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
