/*
 * Ends the run with a score: both overloads share one helper, which reports the credit or, when
 * the score cannot be expressed, the library's out-of-range text.
 */
#include "checker/score.h"

#include <charconv>
#include <optional>

#include "checker/finish.h"
#include "checker/protocol.h"
#include "checker/result_code.h"
#include "reader/finding.h"

namespace checker {

namespace {

[[noreturn]] void end_with_score(Score score, std::string_view comment,
                                 std::optional<std::string_view> contestant) {
  bool in_range = score.out_of > 0 && score.earned >= 0 && score.earned <= score.out_of;
  // The native codes carry the points figure itself, 0 to 121.
  bool native = active_protocol() == Protocol::native;
  // Natively 130 of 200 is refused, since codes stop at 127 = 121 + 6, while 200 of 200 passes: a
  // whole score needs no points figure.
  if (in_range && (!native || score.earned == score.out_of || score.earned <= 121)) {
    if (native) finish(score.earned == score.out_of ? ResultCode::ok : partial_points(static_cast<int>(score.earned)), comment);
    detail::Finding credit;
    // Stays ok even for partial credit: decide_code compares the two figures, so 3 of 5 becomes
    // partial there.
    credit.code = ResultCode::ok;
    credit.comment = comment;
    credit.contestant_comment = contestant;
    credit.score = score;
    detail::end_run(credit);
  }
  // Kept until the process ends, as a finding's views must be.
  static char shown[48];
  // Twenty characters hold even the lowest 64-bit value, sign included.
  char* end = std::to_chars(shown, shown + 20, score.earned).ptr;
  *end++ = '/';
  end = std::to_chars(end, shown + sizeof shown, score.out_of).ptr;
  detail::Finding out_of_range;
  out_of_range.text = detail::LibraryText::score_out_of_range;
  out_of_range.text_argument = {shown, static_cast<std::size_t>(end - shown)};
  detail::end_run(out_of_range);
}

}  // namespace

void finish_with_score(Score score, std::string_view comment) { end_with_score(score, comment, std::nullopt); }

void finish_with_score(Score score, Comments comments) {
  end_with_score(score, comments.judges, comments.contestant);
}

}  // namespace checker
