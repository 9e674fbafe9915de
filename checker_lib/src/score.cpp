/*
 * Turns a score into a verdict: another protocol gets it whole, while the native one gets full
 * marks, a points code or a failure showing the figures. The branches have no else, so their order
 * relies on the finishing calls not returning.
 */
#include "checker/score.h"

#include <charconv>

#include "checker/finish.h"
#include "checker/protocol.h"
#include "checker/result_code.h"
#include "messages.h"
#include "protocol/report.h"

namespace checker {

void finish_with_score(Score score, std::string_view comment) {
  if (active_protocol() != Protocol::native) detail::finish_in_protocol(0, comment, score);
  bool in_range = score.out_of > 0 && score.earned >= 0 && score.earned <= score.out_of;
  if (in_range && score.earned == score.out_of) finish(ResultCode::ok, comment);
  // The native codes carry the points figure itself, 0 to 121.
  if (in_range && score.earned <= 121) finish(partial_points(static_cast<int>(score.earned)), comment);
  // A signed 64-bit number takes at most 20 characters, so two and the slash fit in 48.
  char shown[48];
  char* end = std::to_chars(shown, shown + 20, score.earned).ptr;
  *end++ = '/';
  end = std::to_chars(end, shown + sizeof shown, score.out_of).ptr;
  finish(ResultCode::fail, messages::SCORE_OUT_OF_RANGE + std::string_view(shown, end - shown));
}

}  // namespace checker
