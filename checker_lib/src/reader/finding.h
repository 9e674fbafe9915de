#pragma once

// What ends a run, as the reader, the typed reads or the checker found it,
// and the one way it leaves them: end_run, which the run defines above them.

#include <optional>
#include <string_view>

#include "checker/check_file.h"
#include "checker/result_code.h"
#include "checker/score.h"
#include "texts/library_text.h"

namespace checker::detail {

/// The judged file a finding is about, apart from the message.
struct BlamedFile {
  FileRole role = FileRole::output;  ///< whose file: the output blames the tested program
  std::string_view name;             ///< the name the file was opened by, whole
};

/// What ended the run, as the checker or the library asked for it, before
/// the verdict is decided. The views stay valid until the process ends:
/// nothing after a finding returns to the code that made it.
struct Finding {
  ResultCode code = ResultCode::fail;  ///< the code asked for, any value from -128 to 127
  std::string_view comment;            ///< the checker's comment, whole, raw bytes; empty for a library text
  LibraryText text = LibraryText::none;  ///< the library's own text, or none
  std::string_view text_argument;      ///< what follows the library text (a file name); may be empty
  std::optional<BlamedFile> blamed;    ///< the judged file at fault, when a reader found it
  int system_error = 0;                ///< the system's reason (errno), 0 when none
  std::optional<Score> score;          ///< the credit finish_with_score gave, in range
  /// The contestant's own text (Comments), whole, raw bytes; none when the
  /// comment is for both audiences.
  std::optional<std::string_view> contestant_comment;
};

/// Ends the run on `finding`: the run (run/end_run.cpp) decides it into a
/// verdict, has its protocol's report write it, and ends the process with
/// the report's exit code; never returns.
[[noreturn]] void end_run(const Finding& finding);

}  // namespace checker::detail
