#pragma once

// The report of every judge's protocol but the native one: a verdict is
// rendered into the judge's channels (exit code, standard output, standard
// error, feedback files) by the protocol's rendering, then written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/protocol.h"
#include "report/report.h"
#include "texts/language.h"
#include "verdict/verdict.h"

namespace checker::detail {

/// One feedback file to write into the ICPC feedback directory.
struct FeedbackFile {
  const char* name;
  std::string contents;
};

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

/// Renders a verdict as one judge reads it. A verdict the protocol cannot
/// carry is rendered as `fail` with the reason. May throw std::bad_alloc.
using JudgeRendering = JudgeOutput (*)(const Verdict& verdict, const ReportSetting& setting);

/// Renders `verdict` as the judge of `setting.protocol` reads it, by that
/// protocol's row. A verdict the protocol cannot carry (a partial one
/// without a maximum, a negative points figure, an EJUDGE_MAX_SCORE that is
/// not a whole number) is rendered as `fail` with the reason. May throw
/// std::bad_alloc.
JudgeOutput render_for_judge(const Verdict& verdict, const ReportSetting& setting);

/// A judge's report: writes what `render` makes of a verdict, the feedback
/// files, standard output and standard error. A feedback file or a score
/// line that cannot be written turns the run into `fail`, told on standard
/// error; so does a shortage of memory.
class JudgeReport final : public Report {
 public:
  constexpr JudgeReport(Protocol protocol, JudgeRendering render, int failure_exit)
      : protocol_(protocol), render_(render), failure_exit_(failure_exit) {}
  ReportEnd write(const Verdict& verdict, ReportPlace& place) override;

 private:
  ReportEnd deliver(const Verdict& verdict, ReportPlace& place) const;
  Protocol protocol_;
  JudgeRendering render_;
  int failure_exit_;
};

/// The report of the protocol whose rendering is `render` and whose failed
/// check exits with `failure_exit`. Nothing fails.
template <Protocol protocol, JudgeRendering render, int failure_exit>
Report& judge_report() {
  static JudgeReport report{protocol, render, failure_exit};
  return report;
}

// The steps the renderings share.

/// A failed check with the library's `text`.
Verdict failure_verdict(LibraryText text, std::string_view argument = {}, int system_error = 0);

/// The verdict as its contestant may read it: the contestant's own text in
/// place of the comment, when the checker gave one; nothing fails.
Verdict for_contestant(const Verdict& verdict);

/// `value` in decimal.
std::string decimal(std::int64_t value);

/// earned / out_of, at most 1, in the shortest decimal that reads back as
/// the same double: "1", "0.25", "0.3333333333333333".
std::string fraction_text(const Score& score);

/// The message, valid UTF-8 without control characters (CMS's ruling out
/// U+0080 to U+00BF too where `cms`), at most `limit` bytes.
std::string message_line(const Verdict& verdict, const ReportSetting& setting, bool cms,
                         std::size_t limit = static_cast<std::size_t>(-1));

/// "name" or "name: message", one line without its end.
std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms, std::string_view name);

/// verdict_line named by the outcome's text in the setting's language.
std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms);

}  // namespace checker::detail
