#pragma once

// The verdict as the judges of the ICPC, CMS and ejudge protocols, and ICPC
// input validators, read it: a Report beside the native one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol_run.h"
#include "report/report.h"

namespace checker::detail {

/// One feedback file to write into the ICPC feedback directory.
struct FeedbackFile {
  const char* name;
  std::string contents;
};

/// The ICPC feedback files a run may leave: those render_for_judge writes,
/// and the team's message, which a judge shows to the team. A run removes an
/// earlier run's files of these names before it writes its own.
inline constexpr const char* ICPC_FEEDBACK_FILE_NAMES[] = {"judgemessage.txt", "judgeerror.txt", "score.txt",
                                                           "score_multiplier.txt", "teammessage.txt"};

/// Everything a protocol's judge reads of one run.
struct JudgeOutput {
  int exit_code = 0;
  std::string standard_output;
  std::string standard_error;
  std::vector<FeedbackFile> feedback_files;  ///< ICPC only
};

/// What the run's surroundings tell the rendering.
struct ReportSetting {
  Protocol protocol = Protocol::icpc;
  Language language = Language::english;
  /// EJUDGE_MAX_SCORE as it was set; nullopt when unset.
  std::optional<std::string_view> ejudge_max_score;
};

/// Renders `verdict` as the judge of `setting.protocol` reads it. A verdict
/// the protocol cannot carry (a partial one without a maximum, a negative
/// points figure, an EJUDGE_MAX_SCORE that is not a whole number) is
/// rendered as `fail` with the reason. May throw std::bad_alloc.
JudgeOutput render_for_judge(const Verdict& verdict, const ReportSetting& setting);

/// The report of every protocol but the native one: writes the rendered
/// feedback files, standard output and standard error. A feedback file or a
/// score line that cannot be written turns the run into `fail`, told on
/// standard error; so does a shortage of memory.
Report& protocol_report();

}  // namespace checker::detail
