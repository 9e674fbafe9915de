// Accepts the output when its tokens are the answer's, as a multiset: the
// same tokens, each as often, in any order. An answer too large for the
// memory the checker may take is a failure of the checking that says so. --lines: the same for lines,
// each line's blanks collapsed and its leading and trailing ones dropped,
// empty lines not counted. The answer is held in memory; the output is read
// one token at a time, and the first token the answer does not hold (any
// more) ends the run, so an output far larger than the answer is not read
// to its end.

#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <stdexcept>
#include <string>

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"
#include "texts.h"
#include "token_multiset.h"

namespace {

const checker::CheckerOptions OPTIONS{{"lines", checker::flag}};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

namespace stock = checker::stock;
using checker::answer_file;
using checker::finish;
using checker::format;
using checker::Position;
using checker::ResultCode;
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

// Items go to the multiset a batch at a time: the slots of a whole batch
// are prefetched first, so that the table's memory latencies overlap
// instead of coming one after the other.
constexpr std::size_t BATCH = 16;

// A token that lies wholly within a side's buffered bytes.
struct BufferedToken {
  std::size_t start, length;
  std::uint64_t hash;
};
using TokenBatch = std::array<BufferedToken, BATCH>;

// Cuts up to BATCH tokens, each ended by a blank, from `view`, which starts
// at a token; hashes them and prefetches their slots. Returns how many; a
// token that may go on beyond `view` is left.
std::size_t cut_buffered_tokens(std::span<const unsigned char> view, const stock::ScanRules& rules,
                                const stock::TokenMultiset& multiset, TokenBatch& tokens) {
  auto is_blank = [&](unsigned char byte) { return rules.classes[byte] == stock::ByteClass::blank; };
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < BATCH && at < view.size()) {
    std::size_t start = at;
    while (at < view.size() && !is_blank(view[at])) ++at;
    if (at == view.size()) break;
    tokens[count++] = {start, at - start, 0};
    while (at < view.size() && is_blank(view[at])) ++at;
  }
  for (std::size_t i = 0; i < count; ++i) {
    tokens[i].hash = stock::TokenMultiset::hash_of(
        std::string_view(reinterpret_cast<const char*>(view.data()) + tokens[i].start, tokens[i].length));
    multiset.prefetch(tokens[i].hash);
  }
  return count;
}

std::string_view text_of(std::span<const unsigned char> view, const BufferedToken& token) {
  return std::string_view(reinterpret_cast<const char*>(view.data()) + token.start, token.length);
}

// Adds the answer's items to `expected`: in token mode those within the
// buffered bytes a batch at a time, any other one by one.
void add_answer(Side& answer, bool lines, const stock::ScanRules& rules, stock::TokenMultiset& expected,
                std::string_view kind) {
  std::string item;
  bool whole = true;
  for (;;) {
    answer.skip_blanks();
    if (!lines) {
      std::span<const unsigned char> view = answer.file().buffered();
      TokenBatch tokens;
      std::size_t count = cut_buffered_tokens(view, rules, expected, tokens);
      // One too long for the reader is left to the general way, which says so.
      for (std::size_t i = 0; i < count; ++i)
        if (tokens[i].length > answer_file.length_limit()) count = i;
      if (count > 0) {
        for (std::size_t i = 0; i < count; ++i) expected.add(text_of(view, tokens[i]), tokens[i].hash);
        answer.take(tokens[count - 1].start + tokens[count - 1].length);
        continue;
      }
    }
    if (!next_item(answer, lines, answer_file.length_limit(), item, whole)) return;
    if (!whole)
      answer_file.finish(ResultCode::fail, format(stock::texts::ITEM_TOO_LONG, kind, answer_file.length_limit(),
                                                  answer.token_start(false)));
    if (!item.empty()) expected.add(item);
  }
}

[[noreturn]] void not_in_answer(std::string_view kind, std::uint64_t index, const Position& at,
                                std::string_view item, bool whole) {
  finish(ResultCode::wrong_answer,
         format(stock::texts::ITEM_NOT_IN_ANSWER, kind, index, at, stock::excerpt_around(item, 0, false, !whole)));
}

// Takes out of `expected` the tokens that lie wholly within the output's
// buffered bytes, a batch at a time; reads nothing more of the file.
// Returns how many it took, 0 when the next token may go on beyond the
// buffered bytes (or none is left): the caller then reads it the general
// way. A token the answer does not hold ends the run.
std::size_t remove_buffered_tokens(Side& output, const stock::ScanRules& rules, stock::TokenMultiset& expected,
                                   std::uint64_t first_index) {
  std::span<const unsigned char> view = output.file().buffered();
  TokenBatch tokens;
  std::size_t count = cut_buffered_tokens(view, rules, expected, tokens);
  for (std::size_t i = 0; i < count; ++i) {
    const BufferedToken& token = tokens[i];
    // A token longer than the answer's longest is not in the answer.
    bool too_long = token.length > expected.longest();
    if (too_long || !expected.remove(text_of(view, token), token.hash)) {
      std::string item(text_of(view, token).substr(0, too_long ? expected.longest() + 1 : token.length));
      output.take(token.start);
      not_in_answer(stock::texts::TOKEN, first_index + i, output.token_start(false), item, !too_long);
    }
  }
  if (count > 0) output.take(tokens[count - 1].start + tokens[count - 1].length);
  return count;
}

}  // namespace

void checker::check() {
  bool lines = option_given("lines");
  stock::ScanRules rules = lines ? stock::line_rules() : stock::token_rules();
  std::string_view kind = lines ? stock::texts::LINE : stock::texts::TOKEN;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);

  stock::TokenMultiset expected;
  try {
    add_answer(answer, lines, rules, expected, kind);
  } catch (const std::bad_alloc&) {
    // The memory the answer took is given back first, so that the verdict
    // can be written.
    expected = stock::TokenMultiset();
    finish(ResultCode::fail, format(stock::texts::ANSWER_OUT_OF_MEMORY, kind));
  } catch (const std::length_error&) {
    expected = stock::TokenMultiset();
    finish(ResultCode::fail, format(stock::texts::ITEM_TOO_FREQUENT, kind));
  }

  std::string item;
  bool whole = true;
  for (std::uint64_t index = 1;; ++index) {
    output.skip_blanks();
    if (!lines) {
      std::size_t taken = remove_buffered_tokens(output, rules, expected, index);
      if (taken > 0) {
        index += taken - 1;
        continue;
      }
    }
    Position at = output.token_start(false);
    // An item longer than the answer's longest is not in the answer: no more
    // of it needs reading.
    if (!next_item(output, lines, expected.longest(), item, whole)) break;
    if (item.empty() && whole) {
      --index;
      continue;
    }
    if (!whole || !expected.remove(item)) not_in_answer(kind, index, at, item, whole);
  }
  if (expected.remaining() > 0)
    finish(ResultCode::wrong_answer,
           Comments{format(stock::texts::ITEMS_MISSING, expected.remaining(), kind,
                           stock::excerpt_around(expected.any_remaining(), 0, false, false)),
                    format(stock::texts::ITEMS_MISSING_KIND, expected.remaining(), kind)});
  finish(ResultCode::ok, "");
}
