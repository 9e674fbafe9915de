#pragma once

// A report writes a decided verdict the way one judge reads it. The native
// report (console line or three-line result file) is one; each judge's
// protocol has another implementation of the same interface.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/check_file.h"
#include "checker/short_string.h"
#include "report/console.h"
#include "texts/language.h"
#include "verdict/verdict.h"

namespace checker::detail {

/// The names a directory held when it was opened, from one listing.
struct DirectoryListing {
  /// False when the directory could not be listed to its end: then any name may be there.
  bool complete = false;
  /// The entries' names, "." and ".." left out.
  std::vector<std::string> names;

  /// True when an entry `name` may be in the directory: it was listed, or
  /// the listing is incomplete. Cannot fail.
  bool may_hold(std::string_view name) const {
    if (!complete) return true;
    for (const std::string& listed : names)
      if (listed == name) return true;
    return false;
  }
};

/// Where a report writes and what it must leave alone: a protocol's call
/// fills it from the command line and the surroundings, the run hands it
/// to the report.
struct ReportPlace {
  /// The input, output and answer names from the command line, whole and
  /// NUL-terminated (the command line lives as long as the process);
  /// nullptr where the call took none. No result file is written over a
  /// file they name, even one that could not be opened.
  const char* judged_paths[3] = {};
  /// The readers of the three judged files, in the same order.
  CheckFile* judged_files[3] = {&input_file, &output_file, &answer_file};
  /// The result file's name from the command line, whole; nullptr when none.
  const char* result_path = nullptr;
  /// The result file's name as the checker leaves it at the end (at most
  /// 255 bytes; empty for none): result_path when it is that name's short
  /// form, else the checker's own.
  ShortString result_name;
  /// The language of the library's texts under a judge's protocol.
  Language language = Language::english;
  /// ICPC: the feedback directory, open; -1 before it is opened or when it cannot be.
  int feedback_directory = -1;
  /// ICPC: what the feedback directory held when it was opened; a run that
  /// removes one of those entries leaves the listing as it is.
  DirectoryListing feedback_entries;
  /// ejudge: EJUDGE_MAX_SCORE, nullopt when unset or empty.
  std::optional<std::string_view> ejudge_max_score;
  /// The console (standard error).
  Console console;
};

/// How writing a report ended: the exit code the process ends with.
struct ReportEnd {
  int exit_code = 5;     ///< the process leaves with its low 8 bits
  bool failed = false;   ///< the checking failed: by the verdict, or because the report could not be written
};

/// Writes verdicts as one judge reads them.
class Report {
 public:
  /// Writes `verdict` where `place` says (console, files) and returns the
  /// exit code. Never ends the process and never throws: a report that
  /// cannot be written is the report's own failure, told the way its judge
  /// reads one and carried in the exit code.
  virtual ReportEnd write(const Verdict& verdict, ReportPlace& place) = 0;

 protected:
  ~Report() = default;
};

/// The native report: the console line, or the three-line result file.
Report& native_report();

}  // namespace checker::detail
