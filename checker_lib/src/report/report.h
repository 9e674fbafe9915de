#pragma once

// A report writes a decided verdict the way one judge reads it. The native
// report (console line or three-line result file) is one; each judge's
// protocol is another implementation of the same interface.

#include "verdict/verdict.h"

namespace checker::detail {

struct RunContext;

/// How writing a report ended: the exit code the process ends with.
struct ReportEnd {
  int exit_code = 5;     ///< the process leaves with its low 8 bits
  bool failed = false;   ///< the checking failed: by the verdict, or because the report could not be written
};

/// Writes verdicts as one judge reads them.
class Report {
 public:
  /// Writes `verdict` where `run` says (console, files) and returns the exit
  /// code. Never ends the process and never throws: a report that cannot
  /// be written is the report's own failure, told the way its judge reads
  /// one and carried in the exit code.
  virtual ReportEnd write(const Verdict& verdict, RunContext& run) = 0;

 protected:
  ~Report() = default;
};

}  // namespace checker::detail
