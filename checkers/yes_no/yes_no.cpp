// Accepts the output when its tokens are the answer's YES and NO tokens, in
// order, each in any case. The answer must hold only YES and NO tokens: any
// other token there is the jury's fault. An output token that is neither is
// wrong_format.

#include <string>

#include "checker/checker.h"
#include "paired_scan.h"
#include "texts.h"

namespace {

const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

enum class Reply { yes, no, other };

// `token` as a reply; `whole` is false when the token went on beyond it.
Reply reply_of(const std::string& token, bool whole) {
  auto equals = [&](std::string_view word) {
    if (!whole || token.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((token[i] | 0x20) != word[i]) return false;
    return true;
  };
  return equals("yes") ? Reply::yes : equals("no") ? Reply::no : Reply::other;
}

// Bytes of a token read for its excerpt; more than any reply.
constexpr std::size_t SHOWN = 33;

// Reads the token at `side` into `token`, at most SHOWN bytes of it; true
// when it ended within them. Positions are left for a message to take
// afterwards, from the token's end: taking them per token would cost a
// count of lines each time.
bool read_token(checker::stock::Side& side, std::string& token) {
  std::string_view rest;
  token.clear();
  if (side.token_rest_in_view(rest) && rest.size() <= SHOWN) {
    token.assign(rest);
    side.take(rest.size());
    return true;
  }
  return side.take_token_rest(token, SHOWN);
}

}  // namespace

void checker::check() {
  using namespace stock;
  ScanRules rules = token_rules();
  Side output(output_file, rules);
  Side answer(answer_file, rules);
  std::string expected, found;
  for (std::uint64_t index = 1;; ++index) {
    answer.skip_blanks();
    output.skip_blanks();
    if (answer.look() == Look::end) break;
    bool expected_whole = read_token(answer, expected);
    Reply wanted = reply_of(expected, expected_whole);
    if (wanted == Reply::other)
      answer_file.finish(ResultCode::fail,
                         format("{} {} ({} {}): {} {}, {} {}", texts::TOKEN, index, texts::ANSWER,
                                answer.token_start(true), texts::EXPECTED, texts::YES_OR_NO,
                                texts::FOUND, excerpt_around(expected, 0, false, !expected_whole)));
    bool output_ended = output.look() == Look::end;
    bool found_whole = output_ended || read_token(output, found);
    Reply given = output_ended ? Reply::other : reply_of(found, found_whole);
    if (given == wanted) continue;
    std::string place = place_of_token(index, output.token_start(!output_ended), answer.token_start(true));
    std::string shown_expected = excerpt_around(expected, 0, false, !expected_whole);
    if (output_ended)
      finish(ResultCode::wrong_answer, format("{}: {} {}, {} {}", place, texts::EXPECTED,
                                              shown_expected, texts::FOUND, texts::END_OF_OUTPUT));
    std::string shown_found = excerpt_around(found, 0, false, !found_whole);
    if (given == Reply::other)
      finish(ResultCode::wrong_format, format("{}: {} {}, {} {}", place, texts::EXPECTED,
                                              texts::YES_OR_NO, texts::FOUND, shown_found));
    finish(ResultCode::wrong_answer, format("{}: {} {}, {} {}", place, texts::EXPECTED,
                                            shown_expected, texts::FOUND, shown_found));
  }
  finish(ResultCode::ok, "");
}
