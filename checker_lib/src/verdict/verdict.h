#pragma once

// The verdict of one run, decided once and independent of the judge that
// reads it: the steps are files -> reader -> finding -> verdict -> report -> exit.

#include <cstdint>
#include <optional>
#include <string_view>

#include "checker/check_file.h"
#include "checker/result_code.h"
#include "checker/score.h"
#include "reader/finding.h"
#include "texts/library_text.h"

namespace checker::detail {

/// The kind of verdict, whatever judge reads it.
enum class Outcome : std::uint8_t {
  accepted,      ///< the output is right
  wrong_answer,  ///< the output is wrong
  wrong_format,  ///< the output breaks its format, or is missing
  partial,       ///< partially correct
  fail,          ///< the checking failed: the checker, the test data, the set-up; never the contestant
};

/// The decided verdict: a report writes it and nothing more is decided.
struct Verdict {
  Outcome outcome = Outcome::fail;
  /// The native result code: 0, 1, 2, 5, 6, or 7 to 127 and -128 to -1 for
  /// partially correct with a points figure.
  int code = static_cast<int>(ResultCode::fail);
  /// The points figure of a partial verdict (code - 6); none for code 6 and
  /// for every other outcome.
  std::optional<int> points;
  std::string_view comment;              ///< the checker's comment, whole and unescaped (code page 866 bytes as given)
  LibraryText text = LibraryText::none;  ///< the library's own text instead of a comment, or none
  std::string_view text_argument;        ///< the library text's argument, whole and unescaped
  std::optional<BlamedFile> blamed;      ///< the judged file at fault, when one is
  int system_error = 0;                  ///< the system's reason (errno), 0 when none
  /// The credit finish_with_score gave: partial credit of earned < out_of,
  /// or the whole score of an acceptance; none on every rejection. The
  /// native report reads the points figure, which goes with it.
  std::optional<Score> score;
  /// The contestant's own text, whole and unescaped, when the checker gave
  /// one (Comments); none for a comment shown to both audiences and for
  /// every library text.
  std::optional<std::string_view> contestant_comment;
};

/// Decides the verdict of `finding`: `ok` stands only when `tail` (the
/// output, or the input of an input validator) holds nothing but blanks
/// after what was read (else it is wrong_format, "extra output", blaming
/// that file), codes 3 and 4 become `fail` with the library's text, and a
/// partial code gets its points figure. Where `end_mark_rejected` (an input
/// validator's protocol), an acceptance of a `tail` that ended at a Ctrl-Z
/// byte before its physical end is wrong_format: that input is not the one
/// the validator was shown whole. Reads the rest of `tail` for the
/// blank-tail rule; a read error there ends the run with its own finding.
Verdict decide_verdict(const Finding& finding, CheckFile& tail, bool end_mark_rejected);

}  // namespace checker::detail
