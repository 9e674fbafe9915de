// Accepts the output when its tokens are the answer's YES and NO tokens, in
// order, each in any case. The answer must hold only YES and NO tokens: any
// other token there is the jury's fault, a missing output's included. An
// output token that is neither is wrong_format.

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checker/checker.h"
#include "difference.h"
#include "paired_scan.h"
#include "reply_scan.h"
#include "separators.h"
#include "texts.h"

namespace {

const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

enum class Reply { yes, no, other };

// `token` as a reply; `whole` is false when the token went on beyond it.
Reply reply_of(std::string_view token, bool whole) {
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
// A token that the buffer's end cuts is read on from the buffers with their
// Ctrl-Z bytes unsearched, stopping before one (the reader's end): the
// next buffer is then searched only from where the reply scan leaves it.
bool read_token(checker::stock::Side& side, std::string& token) {
  std::string_view rest;
  token.clear();
  if (side.token_rest_in_view(rest) && rest.size() <= SHOWN) {
    token.assign(rest);
    side.take(rest.size());
    return true;
  }
  // The reader's blanks end it, and natively a Ctrl-Z (the end) too.
  const bool c_locale = side.file().reading() == checker::Reading::c_locale;
  auto ends_token = [c_locale](unsigned char byte) {
    return checker::stock::is_separator_byte(byte, c_locale) != 0 || (!c_locale && byte == checker::END_MARK);
  };
  while (token.size() < SHOWN) {
    std::span<const unsigned char> view = side.file().buffered_with_marks();
    std::size_t count = 0;
    while (count < view.size() && token.size() + count < SHOWN && !ends_token(view[count])) ++count;
    if (count == 0) break;
    token.append(reinterpret_cast<const char*>(view.data()), count);
    side.take(view.first(count));
  }
  std::span<const unsigned char> view = side.file().buffered_with_marks();
  return view.empty() || ends_token(view[0]);
}

// Bytes checked a step by the block scan: few enough that the compiler
// keeps the flags in bytes and takes 16 of them an instruction.
constexpr std::size_t BLOCK = 64;

// All ones for true, else 0: byte compares of this form become one vector
// compare each.
constexpr unsigned char mask(bool holds) { return holds ? 0xFF : 0; }

// What block_replies returns for a block that holds anything but replies.
constexpr unsigned NO_BLOCK = BLOCK + 1;

// How many tokens start at the BLOCK bytes from `block` when every one is a
// reply followed by a separator; else NO_BLOCK. Reads bytes block[-1] (the
// byte before, which must not be a separator when a token covers the first
// byte) to block[BLOCK + 2]. Byte arithmetic with no branch, vectorized: a
// token start is a non-separator after a separator, and it must be Y E S and
// a separator, or N O and a separator, in either case.
unsigned block_replies(const unsigned char* block) {
  auto separator = [](unsigned char byte) {
    return static_cast<unsigned char>(mask(byte == ' ') | mask(byte == '\t') | mask(byte == '\r') |
                                      mask(byte == '\n'));
  };
  unsigned char bad = 0, starts = 0;
  for (std::size_t k = 0; k < BLOCK; ++k) {
    const unsigned char* at = block + k;
    // `| 0x20` maps exactly the two cases of a letter onto the lower one.
    unsigned char c0 = at[0] | 0x20, c1 = at[1] | 0x20, c2 = at[2] | 0x20;
    unsigned char start = separator(at[-1]) & ~separator(at[0]);
    unsigned char yes = mask(c0 == 'y') & mask(c1 == 'e') & mask(c2 == 's') & separator(at[3]);
    unsigned char no = mask(c0 == 'n') & mask(c1 == 'o') & separator(at[2]);
    bad |= start & ~(yes | no);
    starts += start & 1;
  }
  return bad == 0 ? starts : NO_BLOCK;
}

// How many bytes at the start of `bytes` are whole replies and the
// separators between them, counting the replies into `replies`; it stops at
// the start of the first token that is no reply or that may go on beyond
// `bytes`. `bytes` must start where a token may start (the byte before, if
// any, is a separator or ends a token).
// Token by token until one reply is taken, then a block at a time while
// every token in the block is a reply; a block that holds anything else,
// and the bytes too close to the end for a block, are taken token by token,
// which finds where exactly the replies stop.
std::size_t whole_replies(const unsigned char* bytes, std::size_t size, std::uint64_t& replies) {
  using checker::stock::is_separator_byte;
  // Branch-free per reply, as YES and NO come in no order a predictor learns:
  // the first bytes lower-cased and compared with both words at once.
  auto lower = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | 0x20); };
  std::size_t i = 0;
  for (;;) {
    while (i < size && is_separator_byte(bytes[i])) ++i;
    if (size - i < 3) return i;
    unsigned first = lower(i), second = lower(i + 1), third = lower(i + 2);
    unsigned yes = 0;
    if (size - i >= 4)
      yes = (first == 'y') & (second == 'e') & (third == 's') & is_separator_byte(bytes[i + 3]);
    unsigned no = (first == 'n') & (second == 'o') & is_separator_byte(bytes[i + 2]);
    std::size_t length = 3 * yes + 2 * no;
    if (length == 0) return i;
    i += length;
    ++replies;
    // bytes[i - 1] ends a reply: blocks may start here.
    while (size - i >= BLOCK + 3) {
      unsigned block = block_replies(bytes + i);
      if (block == NO_BLOCK) break;
      replies += block;
      i += BLOCK;
    }
    // A reply the last block cut ends within it (checked, separator after).
    if (!is_separator_byte(bytes[i - 1]))
      while (!is_separator_byte(bytes[i])) ++i;
  }
}

// The count of leading bytes that `a` and `b` share, of the first `count`.
// Lines of replies are short, and where every line differs (CR LF against
// LF) the equal runs are a line long: a few words are compared here before
// the block comparison, which pays only on long runs.
std::size_t equal_bytes(const unsigned char* a, const unsigned char* b, std::size_t count) {
  constexpr std::size_t WORD = sizeof(std::uint64_t);
  std::size_t i = 0;
  for (int words = 0; words < 6 && count - i >= WORD; ++words, i += WORD) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, WORD);
    std::memcpy(&y, b + i, WORD);
    if (x != y) {
      std::uint64_t differing = x ^ y;
      int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                           : std::countl_zero(differing);
      return i + static_cast<std::size_t>(bit / 8);
    }
  }
  return i + checker::stock::common_prefix(a + i, b + i, count - i);
}

// Takes the replies at both sides' look-aheads that the reply scan finds the
// output holding as the answer does, byte for byte and then with letters in
// either case; returns how many it took. It reads the buffers with their
// Ctrl-Z bytes, unsearched: no reply holds one, so the scan stops before
// the first, and the bytes taken hold none on either side. Where a scan
// takes all that a side has buffered, that side reads its next block, and
// the scan starts again on it, byte for byte first: the common case of
// identical files, kept on the cheaper scan and kept from looking through
// the fresh block for a Ctrl-Z.
std::uint64_t take_same_replies(checker::stock::Side& output, checker::stock::Side& answer) {
  using checker::stock::LetterCase;
  std::uint64_t replies = 0;
  for (bool again = true; again;) {
    again = false;
    for (LetterCase letters : {LetterCase::same, LetterCase::either}) {
      std::span<const unsigned char> found = output.file().buffered_with_marks();
      std::span<const unsigned char> expected = answer.file().buffered_with_marks();
      checker::stock::EqualReplies taken = checker::stock::equal_replies(
          expected.data(), found.data(), std::min(found.size(), expected.size()), letters);
      if (taken.length == 0) continue;
      output.take(found.first(taken.length));
      answer.take(expected.first(taken.length));
      replies += taken.replies;
      again = taken.length == found.size() || taken.length == expected.size();
      if (again) break;
    }
  }
  return replies;
}

// Answer bytes checked at once.
constexpr std::size_t CHECKED_PIECE = 16 * 1024;

// Compares the YES and NO tokens that lie wholly within the bytes both sides
// have buffered, on the bytes themselves, and consumes them. The answer's
// buffered replies are checked once, a block at a time; within them equal
// bytes are equal replies, and blanks that differ between two equal tokens
// (CR LF against LF) are skipped on both sides. A pair whose bytes differ
// is compared as two replies. Stops before the first pair that is not two
// equal replies, or that may go on beyond the buffered bytes, for the
// token-by-token path. Returns how many pairs it took.
std::uint64_t take_equal_replies(checker::stock::Side& output, checker::stock::Side& answer,
                                 const checker::stock::ScanRules& rules) {
  using checker::stock::ByteClass;
  std::span<const unsigned char> found = output.file().buffered();
  std::span<const unsigned char> expected = answer.file().buffered();
  auto is_blank = [&](unsigned char byte) { return rules.classes[byte] == ByteClass::blank; };
  // Both sides stand where a token may start, so the answer's bytes up to
  // `checked` are replies and blanks.
  std::size_t i = 0, j = 0, checked = 0;
  // The answer's tokens before `checked`, and those the pair path took
  // beyond it.
  std::uint64_t pairs = 0;
  for (;;) {
    if (j >= checked) {
      // Where both sides hold the same replies, the answer is checked and
      // compared in one pass, at memory speed: first byte for byte, then
      // from where that stopped with the output's letters in either case
      // (an output in another case than the answer's differs in every
      // token). Whatever stops both is taken below, from that group.
      using checker::stock::LetterCase;
      for (LetterCase letters : {LetterCase::same, LetterCase::either}) {
        checker::stock::EqualReplies same = checker::stock::equal_replies(
            expected.data() + j, found.data() + i, std::min(found.size() - i, expected.size() - j), letters);
        i += same.length;
        j += same.length;
        pairs += same.replies;
      }
      // A piece at a time, that stays in the cache for the comparison, so
      // that a short output buffer does not have the whole answer's checked.
      checked = j + whole_replies(expected.data() + j,
                                  std::min(expected.size() - j, CHECKED_PIECE), pairs);
    }
    // Equal bytes within the checked answer: the replies there are the
    // output's too. A token cut by the first difference is taken from its
    // start below.
    std::size_t from = j;
    std::size_t same = equal_bytes(found.data() + i, expected.data() + j,
                                   std::min(found.size() - i, checked - j));
    i += same;
    j += same;
    while (j > from && !is_blank(expected[j - 1])) {
      --i;
      --j;
    }
    if (i == found.size() || j == expected.size()) break;
    if (is_blank(found[i]) && is_blank(expected[j])) {
      // Two equal tokens end here, and their blanks differ.
      while (i < found.size() && is_blank(found[i])) ++i;
      while (j < expected.size() && is_blank(expected[j])) ++j;
      if (i == found.size() || j == expected.size()) break;
      continue;
    }
    // One pair where the bytes differ.
    std::size_t next_i = i, next_j = j;
    while (next_i < found.size() && is_blank(found[next_i])) ++next_i;
    while (next_j < expected.size() && is_blank(expected[next_j])) ++next_j;
    std::size_t end_i = next_i, end_j = next_j;
    while (end_i < found.size() && !is_blank(found[end_i])) ++end_i;
    while (end_j < expected.size() && !is_blank(expected[end_j])) ++end_j;
    if (end_i == found.size() || end_j == expected.size() || end_j == next_j) break;
    std::string_view given(reinterpret_cast<const char*>(found.data()) + next_i, end_i - next_i);
    std::string_view wanted(reinterpret_cast<const char*>(expected.data()) + next_j, end_j - next_j);
    Reply reply = reply_of(wanted, true);
    if (reply == Reply::other || reply_of(given, true) != reply) break;
    if (next_j >= checked) ++pairs;
    i = end_i;
    j = end_j;
  }
  // Each answer token consumed is one pair; those checked but not consumed
  // are none yet.
  if (j < checked) pairs -= checker::stock::token_starts(expected.subspan(j, checked - j), true);
  if (i > 0) output.take(found.first(i));
  if (j > 0) answer.take(expected.first(j));
  return pairs;
}

// Ends the run with `fail`: answer token `index`, just read into `token`
// (`whole` when it ended within it), is no reply.
[[noreturn]] void answer_not_a_reply(checker::stock::Side& answer, std::uint64_t index, std::string_view token,
                                     bool whole) {
  using namespace checker::stock;
  checker::answer_file.finish(
      checker::ResultCode::fail,
      checker::format("{} {} ({} {}): {} {}, {} {}", texts::TOKEN, index, texts::ANSWER, answer.token_start(true),
                      texts::EXPECTED, texts::YES_OR_NO, texts::FOUND, excerpt_around(token, 0, false, !whole)));
}

// The answer must hold only replies, whatever the output holds: before a
// fault of the output is reported, the rest of the answer is read, and a
// token there that is no reply makes the run the jury's fault instead.
// `index` is the count of answer tokens read so far. Whole replies within
// the buffered bytes are taken a block at a time.
void check_rest_of_answer(checker::stock::Side& answer, std::uint64_t index) {
  std::string token;
  for (;;) {
    answer.skip_blanks();
    std::span<const unsigned char> view = answer.file().buffered();
    if (view.empty()) return;
    std::uint64_t replies = 0;
    std::size_t taken = whole_replies(view.data(), view.size(), replies);
    if (taken > 0) {
      answer.take(view.first(taken));
      index += replies;
      continue;
    }
    ++index;
    bool whole = read_token(answer, token);
    if (reply_of(token, whole) == Reply::other) answer_not_a_reply(answer, index, token, whole);
  }
}

// The answer must hold only replies, with or without an output: where the
// output is missing, its answer is read and checked before that is reported.
void answer_holds_only_replies() {
  checker::stock::ScanRules rules = checker::stock::token_rules();
  checker::stock::Side answer(checker::answer_file, rules);
  check_rest_of_answer(answer, 0);
}

const checker::JuryCheck JURY_CHECK{answer_holds_only_replies};

}  // namespace

void checker::check() {
  using namespace stock;
  ScanRules rules = token_rules();
  Side output(output_file, rules);
  Side answer(answer_file, rules);
  std::string expected, found;
  for (std::uint64_t index = 1;; ++index) {
    index += take_same_replies(output, answer);
    index += take_equal_replies(output, answer, rules);
    answer.skip_blanks();
    output.skip_blanks();
    if (answer.look() == Look::end) break;
    bool expected_whole = read_token(answer, expected);
    Reply wanted = reply_of(expected, expected_whole);
    if (wanted == Reply::other) answer_not_a_reply(answer, index, expected, expected_whole);
    bool output_ended = output.look() == Look::end;
    bool found_whole = output_ended || read_token(output, found);
    Reply given = output_ended ? Reply::other : reply_of(found, found_whole);
    if (given == wanted) continue;
    // The place and the excerpts first: checking the rest of the answer
    // moves it on.
    std::string place = place_of_token(index, output.token_start(!output_ended), answer.token_start(true));
    std::string shown_expected = excerpt_around(expected, 0, false, !expected_whole);
    std::string shown_found = output_ended ? std::string() : excerpt_around(found, 0, false, !found_whole);
    check_rest_of_answer(answer, index);
    if (output_ended)
      finish_difference(ResultCode::wrong_answer, place, texts::TOO_FEW_TOKENS,
                        format("{} {}, {} {}", texts::EXPECTED, shown_expected, texts::FOUND, texts::END_OF_OUTPUT));
    if (given == Reply::other)
      finish(ResultCode::wrong_format, format("{}: {} {}, {} {}", place, texts::EXPECTED,
                                              texts::YES_OR_NO, texts::FOUND, shown_found));
    finish_difference(ResultCode::wrong_answer, place, texts::A_DIFFERENT_REPLY,
                      format("{} {}, {} {}", texts::EXPECTED, shown_expected, texts::FOUND, shown_found));
  }
  finish(ResultCode::ok, "");
}
