#pragma once

#include <cstdint>
#include <string_view>

namespace checker {

/// Partial credit: `earned` points of `out_of`. Every protocol reports it in
/// its own terms: the native one as the points figure `earned` (the code
/// earned + 6, as partial_points gives), ICPC as `earned` in score.txt, CMS as
/// the fraction earned / out_of, ejudge as that fraction of EJUDGE_MAX_SCORE,
/// rounded down.
struct Score {
  std::int64_t earned = 0;  ///< the points given, 0 to out_of
  std::int64_t out_of = 1;  ///< the points a whole answer earns, above 0
};

/// Ends the run with the partial credit `score` and `comment`, never
/// returning. A whole score (earned == out_of) is `ok`, with the blank-tail
/// rule of finish; any other valid one is "partially correct". A score out of
/// range (out_of <= 0, earned < 0, earned > out_of), or one the protocol
/// cannot carry (native: a points figure partial_points cannot code), ends
/// the run as `fail`: a checker's mistake never reads as credit.
[[noreturn]] void finish_with_score(Score score, std::string_view comment);

}  // namespace checker
