#pragma once

#include <cstdint>
#include <string_view>

#include "checker/audiences.h"

namespace checker {

/// What a score's figures stand for where a judge takes either, said once
/// by the setter: the test's points, or a share of the test's maximum. Only
/// ICPC packages take both forms; every other judge has one (see Score).
enum class ScoreUnit : std::uint8_t {
  /// `earned` is the test's points: ICPC writes it in score.txt (a legacy
  /// `validation: custom score` package, a 2025-09 test of unbounded or
  /// bounded maximum).
  points,
  /// earned / out_of is the share of the test's maximum: ICPC writes the
  /// fraction in score_multiplier.txt (a 2025-09 test of bounded maximum).
  fraction,
  /// The ICPC problem scores whole tests and takes no score file (a legacy
  /// `validation: custom` package, a `pass-fail` group): full marks are an
  /// acceptance, any lower score a rejection, and no score file is written.
  pass_fail,
};

/// Credit: `earned` of `out_of`, said once for every judge. The native
/// protocol reports a score below out_of as the points figure `earned` (the
/// code earned + 6, as partial_points gives) and a whole one as `ok`; ICPC
/// writes `earned` in score.txt or the fraction in score_multiplier.txt, as
/// `unit` says, full marks included, or only the verdict for pass_fail; CMS
/// writes the fraction earned / out_of; ejudge that fraction of
/// EJUDGE_MAX_SCORE, rounded down, as a scoring checker prints a score on
/// every verdict.
struct Score {
  std::int64_t earned = 0;  ///< the points given, 0 to out_of
  std::int64_t out_of = 1;  ///< the points a whole answer earns, above 0
  ScoreUnit unit = ScoreUnit::points;  ///< how ICPC writes the score
};

/// Ends the run with the credit `score` and `comment`, never returning. A
/// whole score (earned == out_of) is `ok`, with the blank-tail rule of
/// finish, and its score is written where the protocol takes one; any other
/// valid one is "partially correct". A score goes with an acceptance only:
/// the blank-tail rule's rejection carries none. A score out of
/// range (out_of <= 0, earned < 0, earned > out_of), or one the protocol
/// cannot carry (native: a points figure partial_points cannot code), ends
/// the run as `fail`: a checker's mistake never reads as credit.
[[noreturn]] void finish_with_score(Score score, std::string_view comment);

/// finish_with_score with a comment for each audience (see Comments): the
/// judges' one wherever one text is shown, the contestant's one where the
/// protocol has a channel for it; fails as finish_with_score does.
[[noreturn]] void finish_with_score(Score score, Comments comments);

}  // namespace checker
