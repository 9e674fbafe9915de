#pragma once

// The verdict as the judges of the ICPC, CMS and ejudge protocols read it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/score.h"
#include "protocol_run.h"
#include "texts.h"

namespace checker::detail {

/// A verdict decided, whatever the protocol.
struct ProtocolVerdict {
  Outcome outcome = Outcome::fail;
  /// The points figure of a native partial code (code - 6); none for code 6.
  std::optional<std::int64_t> points;
  /// The credit given with finish_with_score.
  std::optional<Score> score;
  /// The checker's comment or the library's own text, whole and unescaped;
  /// library texts are still in their code page 866 form here.
  std::string comment;
};

/// Decides the verdict of `code` and `comment`, or of `score` when given:
/// `ok` only with nothing but blanks left in the output, 3 and 4 `fail`, a
/// score out of range `fail`. Reads the output's rest; cannot fail.
ProtocolVerdict decide_verdict(int code, std::string_view comment, std::optional<Score> score);

/// One feedback file to write.
struct FeedbackFile {
  const char* name;
  std::string contents;
};

/// Everything a protocol's judge reads.
struct ProtocolReport {
  int exit_code = 0;
  std::string standard_output;
  std::string standard_error;
  std::vector<FeedbackFile> feedback_files;  ///< ICPC only
};

/// What the run's surroundings tell the report.
struct ReportSetting {
  Protocol protocol = Protocol::icpc;
  Language language = Language::english;
  /// EJUDGE_MAX_SCORE as it was set; nullopt when unset.
  std::optional<std::string_view> ejudge_max_score;
};

/// Renders `verdict` as the judge of `setting.protocol` reads it. A verdict
/// the protocol cannot carry (a partial one without a maximum, an
/// EJUDGE_MAX_SCORE that is not a whole number) is rendered as `fail` with
/// the reason. Cannot fail.
ProtocolReport render_report(ProtocolVerdict verdict, const ReportSetting& setting);

/// Writes the report of `verdict` for the run's protocol and ends the
/// process with its exit code. A feedback file that cannot be written turns
/// the verdict into `fail`, shown on standard error.
[[noreturn]] void finish_in_protocol(int code, std::string_view comment, std::optional<Score> score);

}  // namespace checker::detail
