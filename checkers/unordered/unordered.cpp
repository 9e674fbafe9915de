// Accepts the output when its tokens are the answer's, as a multiset: the
// same tokens, each as often, in any order. --lines: the same for lines,
// each line's blanks collapsed and its leading and trailing ones dropped,
// empty lines not counted. The answer is held in memory; the output is read
// one token at a time, and the first token the answer does not hold (any
// more) ends the run, so an output far larger than the answer is not read
// to its end.

#include <string>

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"
#include "texts.h"
#include "token_multiset.h"

namespace {

const checker::CheckerOptions OPTIONS{{"lines", checker::flag}};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

using checker::stock::Look;
using checker::stock::Side;

// Reads the next item at `side` into `item` (cleared first), at most
// `limit` bytes of it: a token, or a line with its blanks collapsed to one
// space. False at the end of the file. `whole` says whether the item ended
// within the limit.
bool next_item(Side& side, bool lines, std::size_t limit, std::string& item, bool& whole) {
  item.clear();
  whole = true;
  side.skip_blanks();
  if (side.look() == Look::end) return false;
  if (!lines) {
    whole = side.take_token_rest(item, limit + 1) && item.size() <= limit;
    return true;
  }
  for (;;) {
    Look look = side.look();
    if (look == Look::end) return true;
    if (look == Look::line_break) {
      side.take(1);
      return true;
    }
    if (!item.empty()) item.push_back(' ');
    if (item.size() > limit || !side.take_token_rest(item, limit + 1 - item.size()) ||
        item.size() > limit) {
      whole = false;
      return true;
    }
    side.skip_blanks();
  }
}

}  // namespace

void checker::check() {
  bool lines = option_given("lines");
  stock::ScanRules rules = lines ? stock::line_rules() : stock::token_rules();
  std::string_view kind = lines ? stock::texts::LINE : stock::texts::TOKEN;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);

  stock::TokenMultiset expected;
  std::string item;
  bool whole = true;
  while (next_item(answer, lines, answer_file.length_limit(), item, whole)) {
    if (!whole)
      answer_file.finish(ResultCode::fail, format(stock::texts::ITEM_TOO_LONG, kind,
                                                  answer_file.length_limit(),
                                                  answer.token_start(false)));
    if (!item.empty()) expected.add(item);
  }

  for (std::uint64_t index = 1;; ++index) {
    output.skip_blanks();
    Position at = output.token_start(false);
    // An item longer than the answer's longest is not in the answer: no more
    // of it needs reading.
    if (!next_item(output, lines, expected.longest(), item, whole)) break;
    if (item.empty() && whole) {
      --index;
      continue;
    }
    if (!whole || !expected.remove(item))
      finish(ResultCode::wrong_answer, format(stock::texts::ITEM_NOT_IN_ANSWER, kind, index, at,
                                              stock::excerpt_around(item, 0, false, !whole)));
  }
  if (expected.remaining() > 0)
    finish(ResultCode::wrong_answer,
           format(stock::texts::ITEMS_MISSING, expected.remaining(), kind,
                  stock::excerpt_around(expected.any_remaining(), 0, false, false)));
  finish(ResultCode::ok, "");
}
