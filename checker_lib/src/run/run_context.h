#pragma once

// What one run knows, in one object: start-up fills it from the command
// line, the readers and finish read it, the report writes where it says.

#include "checker/check_file.h"
#include "protocol/protocol_run.h"
#include "report/console.h"
#include "report/report.h"
#include "verdict/verdict.h"

namespace checker::detail {

/// The native report: the console line, or the three-line result file.
Report& native_report();

/// What one run of the checker knows beyond the library's public globals.
struct RunContext {
  /// The input, output and answer names from the command line, whole and
  /// NUL-terminated (the command line lives as long as the process);
  /// nullptr before start-up took them. No result file is written over a
  /// file they name, even one that could not be opened.
  const char* judged_paths[3] = {};
  /// The readers of the three judged files, in the same order.
  CheckFile* judged_files[3] = {&input_file, &output_file, &answer_file};
  /// The result file's name from the command line, whole; nullptr when
  /// none. result_file_name holds its first 255 bytes.
  const char* result_path = nullptr;
  /// The file whose rest must be blank for `ok` to stand: the output, or
  /// the input of an input validator.
  CheckFile* tail_file = &output_file;
  /// The report that writes the verdict.
  Report* report = &native_report();
  /// What a protocol other than the native one knows; start-up fills it.
  ProtocolRun protocol;
  /// The console (standard error).
  Console console;
  /// An interactor's last step before the report: it settles the channels
  /// to the programs and may turn the finding into another. nullptr in a
  /// checker.
  void (*end_interaction)(Finding& finding) = nullptr;
};

/// The one run of this process. Nothing fails.
RunContext& this_run();

}  // namespace checker::detail
