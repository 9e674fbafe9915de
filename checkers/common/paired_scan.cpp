#include "paired_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "checker/escape.h"
#include "checker/finish.h"
#include "checker/format.h"
#include "byte_compare.h"
#include "difference.h"
#include "separators.h"
#include "texts.h"

namespace checker::stock {

namespace {

// Bytes compared with memcmp before the word loop looks for the first
// difference: large enough that identical files cost little more than the
// copy out of the page cache, small enough that a difference near the start
// of a block is found soon.
constexpr std::size_t COMPARED_BLOCK = 4096;

}  // namespace

std::size_t common_prefix(const unsigned char* a, const unsigned char* b, std::size_t count) {
  std::size_t i = 0;
  // Tokens that differ mostly differ within a word of where the comparison
  // starts: that word is looked at before a block is.
  if (count >= sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x != y) {
      std::uint64_t differing = x ^ y;
      int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                           : std::countl_zero(differing);
      return static_cast<std::size_t>(bit / 8);
    }
  }
  while (count - i >= COMPARED_BLOCK && std::memcmp(a + i, b + i, COMPARED_BLOCK) == 0)
    i += COMPARED_BLOCK;
  while (count - i >= sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) {
      std::uint64_t differing = x ^ y;
      int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                           : std::countl_zero(differing);
      return i + static_cast<std::size_t>(bit / 8);
    }
    i += sizeof(std::uint64_t);
  }
  while (i < count && a[i] == b[i]) ++i;
  return i;
}

namespace {

unsigned char lower(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a UTF-8 sequence led by `byte` claims; 1 for any other byte.
std::size_t sequence_length(unsigned char byte) {
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  if (byte >= 0xE0) return byte <= 0xEF ? 3 : 1;
  if (byte >= 0xC2) return 2;
  return 1;
}

// The index of the token that starts at byte `end` of `file`, and that
// byte's position, counted in one pass over the bytes already consumed (see
// CheckFile::visit_consumed): no second open, and no read at all for the
// bytes still buffered. nullopt when the dropped bytes cannot be read again.
struct CountedStart {
  std::uint64_t tokens_before = 0;
  Position position;
};

std::optional<CountedStart> count_to_token_start(CheckFile& file, std::uint64_t end) {
  CountedStart counted;
  std::uint64_t offset = 0;
  std::uint64_t lines = 0;
  std::uint64_t line_start = 0;
  bool after_separator = true;
  const bool c_locale = file.reading() == Reading::c_locale;
  bool read_again = file.visit_consumed([&](std::span<const unsigned char> piece) {
    if (offset >= end) return;
    piece = piece.first(static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), end - offset)));
    if (piece.empty()) return;
    counted.tokens_before += token_starts(piece, after_separator, c_locale);
    after_separator = is_separator_byte(piece.back(), c_locale) != 0;
    for (const unsigned char* at = piece.data(), *stop = piece.data() + piece.size();;) {
      const void* line_feed = std::memchr(at, '\n', static_cast<std::size_t>(stop - at));
      if (line_feed == nullptr) break;
      at = static_cast<const unsigned char*>(line_feed) + 1;
      ++lines;
      line_start = offset + static_cast<std::uint64_t>(at - piece.data());
    }
    offset += piece.size();
  });
  if (!read_again || offset != end) return std::nullopt;
  counted.position = Position{lines + 1, end - line_start + 1, end};
  return counted;
}

// Where the token that runs up to `end` in `bytes` starts: after the last
// separator before `end`, or at 0. Natively the eight bytes before `end`
// are tested as one word, where a short token's start mostly lies.
std::size_t token_start_before(std::span<const unsigned char> bytes, std::size_t end, bool c_locale) {
  if (end >= sizeof(std::uint64_t) && !c_locale) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + end - sizeof word, sizeof word);
    constexpr std::uint64_t ONES = 0x0101010101010101ull, LOW = 0x7F * ONES, HIGH = 0x80 * ONES;
    // The high bit of each byte that is not zero, exactly: no carry leaves a byte.
    auto non_zero = [](std::uint64_t x) { return ((x & LOW) + LOW) | x; };
    std::uint64_t separators =
        ~(non_zero(word ^ (' ' * ONES)) & non_zero(word ^ ('\t' * ONES)) & non_zero(word ^ ('\r' * ONES)) &
          non_zero(word ^ ('\n' * ONES))) & HIGH;
    // The last byte is the word's highest on a little-endian machine.
    int after_last = std::endian::native == std::endian::little ? std::countl_zero(separators)
                                                                : std::countr_zero(separators);
    if (separators != 0) return end - static_cast<std::size_t>(after_last / 8);
  }
  std::size_t start = end;
  while (start > 0 && is_separator_byte(bytes[start - 1], c_locale) == 0) --start;
  return start;
}

// How many bytes the two sides share from their look-aheads on, in whole
// blocks that hold no Ctrl-Z where one ends the files (the native
// reading). The search for a Ctrl-Z runs over the block just compared, while it is in the cache, and over one side only: equal
// blocks hold it in the same place. That spares buffered() its own pass
// over the bytes; the bytes after the last equal block are the general
// loop's, on buffered().
std::size_t equal_blocks(Side& output, Side& answer) {
  std::span<const unsigned char> found = output.file().buffered_with_marks();
  std::span<const unsigned char> expected = answer.file().buffered_with_marks();
  std::size_t count = std::min(found.size(), expected.size());
  std::size_t same = 0;
  const bool mark_ends = output.file().reading() == Reading::native;
  while (count - same >= COMPARED_BLOCK && std::memcmp(found.data() + same, expected.data() + same, COMPARED_BLOCK) == 0 &&
         !(mark_ends && std::memchr(found.data() + same, END_MARK, COMPARED_BLOCK) != nullptr))
    same += COMPARED_BLOCK;
  return same;
}

// True when both sides stand inside a token they have matched so far; when
// only one of them has a token in hand, that token ended where it matched.
bool in_same_token(const Side& output, const Side& answer) {
  return output.token_length() > 0 && answer.token_length() > 0;
}

// The output goes on after all of the answer's bytes, where blanks must
// match (lines --exact, tokens --exact-space): one final LF that the answer
// lacks is let pass; after it, blanks and line breaks alone are a wrong
// answer, anything else is finish()'s to judge, wrong output format as
// without the option. Returns false, for finish(), unless it ends the run.
bool output_after_answer(Side& output, Side& answer) {
  if (output.look_ahead() == '\n') {
    output.take(1);
    if (output.look() == Look::end) return false;
  }
  Position blanks_at = output.token_start(false);
  if (!output.only_blanks_and_breaks_left()) return false;
  finish_difference(ResultCode::wrong_answer,
                    checker::format("{} ({} {}; {} {})", texts::BLANKS, texts::OUTPUT, blanks_at, texts::ANSWER,
                                    answer.token_start(false)),
                    texts::DIFFERENT_BLANKS,
                    checker::format("{} {}, {} {}", texts::EXPECTED, texts::END_OF_OUTPUT, texts::FOUND, texts::BLANKS));
}

// Compares the two sides where their look-aheads differ (or one has ended)
// and moves them past what matched. False when the answer is matched whole.
bool resolve_mismatch(Side& output, Side& answer, const ScanRules& rules, TokenJudge* judge) {
  Look found = output.look();
  Look expected = answer.look();
  if (found == Look::end && expected == Look::end) return false;

  if (rules.exact) {
    if (found == Look::end) {
      // The answer may go on by one final LF.
      if (answer.look_ahead() == '\n') {
        answer.take(1);
        if (answer.look() == Look::end) return false;
      }
      report_difference(output, answer, rules);
    }
    if (expected == Look::end) {
      // Output that goes on in the answer's last line, before an LF ends
      // it, makes that line differ.
      bool last_line_open = !answer.kept().empty() && answer.kept().back() != '\n';
      if (last_line_open && output.look_ahead() != '\n') report_difference(output, answer, rules);
      return output_after_answer(output, answer);
    }
    report_difference(output, answer, rules);
  }

  if (in_same_token(output, answer)) {
    if (found == Look::token && expected == Look::token && rules.ignore_case &&
        lower(output.look_ahead()) == lower(answer.look_ahead())) {
      output.take(1);
      answer.take(1);
      return true;
    }
    if (found == Look::token || expected == Look::token) {
      if (judge != nullptr && judge->equal_enough(output, answer)) return true;
      report_difference(output, answer, rules);
    }
    // Both tokens ended here, equal: what follows them is compared below.
  }
  if (rules.blanks_must_match && (found == Look::blank || expected == Look::blank ||
                                  found == Look::end || expected == Look::end)) {
    if (expected == Look::end) return output_after_answer(output, answer);
    // The answer may go on by one final LF.
    if (found == Look::end && answer.look_ahead() == '\n') {
      answer.take(1);
      if (answer.look() == Look::end) return false;
    }
    if (found != Look::token || expected != Look::token) report_blank_difference(output, answer, rules);
  }
  if (found == Look::blank || expected == Look::blank) {
    if (found == Look::blank) output.skip_blanks();
    if (expected == Look::blank) answer.skip_blanks();
    return true;
  }
  if (expected == Look::end) {
    // In line mode the answer's end ends its last line too: a token still
    // on the output's line differs from it, as it would before a line break.
    bool line_mode = rules.classes['\n'] == ByteClass::line_break;
    if (line_mode && found == Look::token && answer.line_open()) {
      std::string place = place_of_difference(output, answer, rules);
      finish_difference(ResultCode::wrong_answer, place, texts::MORE_THAN_THE_LINE,
                        checker::format("{} {}, {} {}", texts::EXPECTED, texts::END_OF_LINE, texts::FOUND,
                                        excerpt_at(output, rules, false)));
    }
    return false;
  }
  if (found == Look::token && expected == Look::token) {
    if (rules.ignore_case && lower(output.look_ahead()) == lower(answer.look_ahead())) {
      output.take(1);
      answer.take(1);
      return true;
    }
    if (judge != nullptr && judge->equal_enough(output, answer)) return true;
    report_difference(output, answer, rules);
  }
  if (rules.ignore_trailing_breaks && found == Look::end && answer.only_blanks_and_breaks_left())
    return false;
  if (rules.ignore_trailing_breaks && found == Look::token && expected == Look::line_break && !answer.line_open()) {
    // The output's line has a token where the answer's is empty. Empty
    // lines at the answer's end do not count: when only they are left, the
    // answer is matched whole and the output's line is output after it,
    // for finish() to judge. The place is taken first, before the answer
    // moves on.
    std::string place = place_of_difference(output, answer, rules);
    if (answer.only_blanks_and_breaks_left()) return false;
    finish_difference(ResultCode::wrong_answer, place, texts::MORE_THAN_THE_LINE,
                      checker::format("{} {}, {} {}", texts::EXPECTED, texts::END_OF_LINE, texts::FOUND,
                                      excerpt_at(output, rules, false)));
  }
  report_difference(output, answer, rules);
}

}  // namespace

ScanRules token_rules() {
  ScanRules rules;
  rules.classes.fill(ByteClass::token);
  for (unsigned char blank : {' ', '\t', '\r', '\n'}) rules.classes[blank] = ByteClass::blank;
  rules.reading = active_reading();
  if (rules.reading == Reading::c_locale)
    for (unsigned char blank : {'\v', '\f'}) rules.classes[blank] = ByteClass::blank;
  return rules;
}

ScanRules line_rules() {
  ScanRules rules = token_rules();
  rules.classes['\n'] = ByteClass::line_break;
  rules.ignore_trailing_breaks = true;
  return rules;
}

Side::Side(CheckFile& file, const ScanRules& rules) : file_(file), rules_(rules) {
  kept_.reserve(2 * rules.kept);
}

// The look-ahead alone is looked at: a Ctrl-Z there ends the file, so the
// buffer need not be looked through for one.
Look Side::look() {
  std::span<const unsigned char> bytes = file_.buffered_with_marks();
  if (bytes.empty()) return Look::end;
  switch (rules_.classes[bytes[0]]) {
    case ByteClass::token: return Look::token;
    case ByteClass::blank: return Look::blank;
    case ByteClass::line_break: return Look::line_break;
  }
  return Look::token;
}

unsigned char Side::look_ahead() {
  std::span<const unsigned char> bytes = file_.buffered_with_marks();
  return bytes.empty() ? END_MARK : bytes[0];
}

// The `count` bytes lie before any Ctrl-Z (the caller found them in the
// buffered bytes), so the buffer is not looked through for one again.
void Side::take(std::size_t count) { take(file_.buffered_with_marks().first(count)); }

void Side::take(std::span<const unsigned char> bytes) {
  std::size_t count = bytes.size();
  // The token in hand runs from the last byte that is not part of a token.
  // Every rule set separates tokens by the reading's blanks. In exact mode
  // every byte belongs to the excerpt, and the run is kept for the limit.
  std::size_t last = last_separator(bytes, rules_.reading == Reading::c_locale);
  std::size_t run_start = last == bytes.size() ? 0 : last + 1;
  run_length_ = (run_start > 0 ? 0 : run_length_) + (count - run_start);
  std::size_t start = rules_.exact ? 0 : run_start;
  if (start > 0) {
    token_length_ = 0;
    kept_.clear();
  }
  if (!rules_.exact && rules_.classes['\n'] == ByteClass::line_break) note_line(bytes, start);
  std::span<const unsigned char> token = bytes.subspan(start);
  token_length_ += token.size();
  if (token.size() > rules_.kept) token = token.last(rules_.kept);
  kept_.append(reinterpret_cast<const char*>(token.data()), token.size());
  if (kept_.size() > rules_.kept) kept_.erase(0, kept_.size() - rules_.kept);
  file_.consume(count);
  offset_ += count;
  if (run_length_ > token_limit_) [[unlikely]] token_over_limit();
}

void Side::note_line(std::span<const unsigned char> bytes, std::size_t token_start) {
  // Token bytes at the end: the line is open. Otherwise only the run of
  // separators at the end is looked at, back to a line break (closed) or a
  // token byte (open); a span of blanks alone leaves the line as it was.
  if (token_start < bytes.size()) {
    line_open_ = true;
    return;
  }
  for (std::size_t at = bytes.size(); at > 0; --at) {
    ByteClass kind = rules_.classes[bytes[at - 1]];
    if (kind == ByteClass::blank) continue;
    line_open_ = kind == ByteClass::token;
    return;
  }
}

void Side::take_rest_of_token() {
  const bool c_locale = rules_.reading == Reading::c_locale;
  for (;;) {
    std::span<const unsigned char> bytes = file_.buffered();
    std::size_t count = 0;
    while (count < bytes.size() && is_separator_byte(bytes[count], c_locale) == 0) ++count;
    if (count == 0) return;
    take(bytes.first(count));
  }
}

void Side::token_over_limit() {
  // The run holds no LF: it starts on the look-ahead's line, unless the
  // lines could not be counted, when the offset alone is known.
  Position start = file_.position();
  start.offset -= run_length_;
  if (start.line != 0) start.column -= std::min(run_length_, start.column - 1);
  file_.finish(ResultCode::fail, checker::format(texts::ITEM_TOO_LONG, texts::TOKEN, token_limit_, start));
}

void Side::skip_blanks() {
  for (;;) {
    // A Ctrl-Z byte is no blank, so the count stops before the first: the
    // buffer is not looked through for one, a block read afresh neither.
    std::span<const unsigned char> bytes = file_.buffered_with_marks();
    std::size_t count = 0;
    while (count < bytes.size() && rules_.classes[bytes[count]] == ByteClass::blank) ++count;
    if (count == 0) break;
    file_.consume(count);
    offset_ += count;
  }
  token_length_ = 0;
  run_length_ = 0;
  kept_.clear();
}

bool Side::only_blanks_and_breaks_left() {
  for (;;) {
    std::span<const unsigned char> bytes = file_.buffered();
    if (bytes.empty()) return true;
    std::size_t count = 0;
    while (count < bytes.size() && rules_.classes[bytes[count]] != ByteClass::token) ++count;
    if (count == 0) return false;
    file_.consume(count);
    offset_ += count;
    token_length_ = 0;
    run_length_ = 0;
    line_open_ = false;
    kept_.clear();
  }
}

bool Side::take_token_rest(std::string& bytes, std::size_t limit) {
  // In exact mode every byte belongs to the excerpt.
  auto part_of_token = [&](unsigned char byte) {
    return rules_.exact || rules_.classes[byte] == ByteClass::token;
  };
  std::size_t appended = 0;
  while (appended < limit) {
    std::span<const unsigned char> view = file_.buffered();
    std::size_t count = 0;
    while (count < view.size() && appended + count < limit && part_of_token(view[count])) ++count;
    if (count == 0) break;
    bytes.append(reinterpret_cast<const char*>(view.data()), count);
    appended += count;
    take(count);
  }
  std::span<const unsigned char> view = file_.buffered();
  return view.empty() || !part_of_token(view[0]);
}

bool Side::token_rest_in_view(std::string_view& rest) {
  // A Ctrl-Z byte ends the buffered bytes: the token may go on past it as
  // far as this view can tell, so it ends the count as the view's end does,
  // and the buffer is not looked through for one first.
  std::span<const unsigned char> view = file_.buffered_with_marks();
  std::size_t count = 0;
  // Under c_locale a byte 26 is a token byte like any other.
  const bool mark_ends = rules_.reading == Reading::native;
  while (count < view.size() && rules_.classes[view[count]] == ByteClass::token && !(mark_ends && view[count] == END_MARK))
    ++count;
  if (count == view.size() || (mark_ends && view[count] == END_MARK)) return false;
  rest = std::string_view(reinterpret_cast<const char*>(view.data()), count);
  return true;
}

Position Side::token_start(bool in_token) {
  Position where = file_.position();
  std::uint64_t back = rules_.exact || !in_token ? 0 : token_length_;
  where.column -= back;
  where.offset -= back;
  return where;
}

void compare_files(Side& output, Side& answer, const ScanRules& rules, TokenJudge* judge) {
  answer.limit_tokens(answer.file().length_limit());
  const std::array<ByteClass, 256>& classes = rules.classes;
  auto is_token = [&](unsigned char byte) { return classes[byte] == ByteClass::token; };
  auto is_blank = [&](unsigned char byte) { return classes[byte] == ByteClass::blank; };
  // Under ignore_case, letters that differ only in case are equal bytes of
  // a token: where every letter is a token byte, the prefix compare folds
  // case itself, a block at a time.
  bool letters_are_tokens = true;
  for (unsigned char letter = 'A'; letter <= 'Z'; ++letter)
    letters_are_tokens = letters_are_tokens && is_token(letter) && is_token(letter | 0x20);
  const FoldedPrefix folded_prefix =
      rules.ignore_case && !rules.exact && letters_are_tokens ? folded_prefix_on(active_scan_path()) : nullptr;
  // Otherwise the bytes up to the next difference, which mostly lies within
  // a line, are compared a block at a time before the C library's block
  // compare takes a long equal run.
  const ShortPrefix short_prefix = short_prefix_on(active_scan_path());
  // Where blanks need not match and no judge looks at tokens, a CR before
  // an LF that the other file has there is passed inside the block compare,
  // as the steps below would pass it: one file ending its lines with CR LF
  // and the other with LF costs no trip through them a line. Under
  // ignore_case that compare folds case as the folded prefix does.
  const bool line_ends_in_stride =
      judge == nullptr && !rules.exact && !rules.blanks_must_match && is_blank('\r') && !is_token('\n');
  const LineEndPrefix line_end_prefix = !line_ends_in_stride         ? nullptr
                                       : folded_prefix != nullptr ? folded_line_end_prefix_on(active_scan_path())
                                                                  : line_end_prefix_on(active_scan_path());
  auto equal_prefix = [&](const unsigned char* a, const unsigned char* b, std::size_t count) {
    std::size_t same = short_prefix(a, b, count);
    if (same < SHORT_PREFIX || same == count) return same;
    return same + common_prefix(a + same, b + same, count - same);
  };
  for (;;) {
    if (std::size_t same = equal_blocks(output, answer)) {
      output.take(output.file().buffered_with_marks().first(same));
      answer.take(answer.file().buffered_with_marks().first(same));
      continue;
    }
    std::span<const unsigned char> found = output.file().buffered();
    std::span<const unsigned char> expected = answer.file().buffered();
    // Within the two spans the common cases are settled on the bytes
    // themselves: equal runs, and blanks where the other file has other
    // blanks. Anything else goes to resolve_mismatch, on the readers.
    std::size_t i = 0;
    std::size_t j = 0;
    bool settled = true;
    while (i < found.size() && j < expected.size()) {
      std::size_t same = 0;
      if (line_end_prefix != nullptr) {
        // It stops at a pair that differs, or at an end.
        PrefixEnd end = line_end_prefix(found, expected, {i, j});
        i = end.a;
        j = end.b;
      } else {
        const std::size_t shared = std::min(found.size() - i, expected.size() - j);
        same = folded_prefix != nullptr ? folded_prefix(found.data() + i, expected.data() + j, shared)
                                        : equal_prefix(found.data() + i, expected.data() + j, shared);
        i += same;
        j += same;
      }
      if (i == found.size() || j == expected.size()) break;
      if (rules.exact) {
        settled = false;
        break;
      }
      // Letters that differ only in case are equal bytes under ignore_case,
      // taken here as resolve_mismatch would take them, one pair at a time,
      // so that blanks after them are still settled within the spans.
      if (rules.ignore_case && is_token(found[i]) && lower(found[i]) == lower(expected[j])) {
        ++i;
        ++j;
        continue;
      }
      // Blanks against blanks, as where one file ends its lines with CR LF
      // and the other with LF: both runs are skipped, as below.
      if (is_blank(found[i]) && is_blank(expected[j]) && !rules.blanks_must_match) {
        while (i < found.size() && is_blank(found[i])) ++i;
        while (j < expected.size() && is_blank(expected[j])) ++j;
        continue;
      }
      bool after_token = (i > 0 ? is_token(found[i - 1]) : output.token_length() > 0) &&
                         (j > 0 ? is_token(expected[j - 1]) : answer.token_length() > 0);
      bool found_blank = is_blank(found[i]);
      bool expected_blank = is_blank(expected[j]);
      bool token_differs = after_token && (is_token(found[i]) || is_token(expected[j]));
      if (!token_differs && rules.blanks_must_match && (found_blank || expected_blank)) {
        settled = false;
        break;
      }
      if (token_differs || (!found_blank && !expected_blank)) {
        if (judge != nullptr && (token_differs || (is_token(found[i]) && is_token(expected[j])))) {
          // Two tokens that start within the spans go to the judge's fast
          // path. Where the token in hand started within the bytes the two
          // spans share, it started as far back on both sides.
          const bool c_locale = rules.reading == Reading::c_locale;
          std::size_t found_start = token_start_before(found, i, c_locale);
          std::size_t expected_start =
              i - found_start < same ? j - (i - found_start) : token_start_before(expected, j, c_locale);
          bool starts_in_view = (found_start > 0 || output.token_length() == 0) &&
                                (expected_start > 0 || answer.token_length() == 0);
          auto from = [](std::span<const unsigned char> bytes, std::size_t begin) {
            return std::string_view(reinterpret_cast<const char*>(bytes.data()) + begin, bytes.size() - begin);
          };
          std::size_t found_length = 0, expected_length = 0;
          if (starts_in_view && judge->equal_in_view(from(found, found_start), from(expected, expected_start),
                                                     found_length, expected_length)) {
            i = found_start + found_length;
            j = expected_start + expected_length;
            continue;
          }
        }
        settled = false;
        break;
      }
      while (found_blank && i < found.size() && is_blank(found[i])) ++i;
      while (expected_blank && j < expected.size() && is_blank(expected[j])) ++j;
    }
    if (i > 0) output.take(found.first(i));
    if (j > 0) answer.take(expected.first(j));
    bool at_an_end = found.empty() || expected.empty();
    if ((!settled || at_an_end) && !resolve_mismatch(output, answer, rules, judge)) return;
  }
}

std::string place_of_difference(Side& output, Side& answer, const ScanRules& rules) {
  bool in_token = in_same_token(output, answer);
  Position found = output.token_start(in_token);
  if (rules.exact || rules.classes['\n'] == ByteClass::line_break) {
    Position expected = answer.token_start(in_token);
    if (rules.exact)
      return checker::format("{} {} ({} {}; {} {})", texts::BYTE, found.offset + 1, texts::OUTPUT, found,
                             texts::ANSWER, expected);
    return checker::format("{} {} ({} column {}; {} column {})", texts::LINE, expected.line, texts::OUTPUT,
                           found.column, texts::ANSWER, expected.column);
  }
  // The answer's place and the token's index come from one pass over the
  // answer's bytes; a file that cannot be read again gives its place alone.
  std::uint64_t start = answer.offset() - (in_token ? answer.token_length() : 0);
  if (std::optional<CountedStart> counted = count_to_token_start(answer.file(), start))
    return place_of_token(counted->tokens_before + 1, found, counted->position);
  return checker::format("{} ({} {}; {} {})", texts::TOKEN, texts::OUTPUT, found, texts::ANSWER,
                         answer.token_start(in_token));
}

std::string place_of_token(std::uint64_t index, const Position& output, const Position& answer) {
  return checker::format("{} {} ({} {}; {} {})", texts::TOKEN, index, texts::OUTPUT, output,
                         texts::ANSWER, answer);
}

std::string excerpt_around(std::string_view bytes, std::size_t point, bool cut_front,
                           bool cut_back, std::size_t radius) {
  point = std::min(point, bytes.size());
  std::size_t begin = point > radius ? point - radius : 0;
  std::size_t end = std::min(bytes.size(), point + radius);
  cut_front = cut_front || begin > 0;
  cut_back = cut_back || end < bytes.size();
  // Never start inside a character, never end inside one.
  if (cut_front)
    for (int k = 0; k < 3 && begin < end && is_continuation(static_cast<unsigned char>(bytes[begin])); ++k)
      ++begin;
  if (cut_back)
    for (std::size_t k = 1; k <= 3 && k <= end - begin; ++k) {
      auto byte = static_cast<unsigned char>(bytes[end - k]);
      if (is_continuation(byte)) continue;
      if (sequence_length(byte) > k) end -= k;
      break;
    }
  std::string text = "\"";
  if (cut_front) text += "...";
  append_escaped(bytes.substr(begin, end - begin), text);
  if (cut_back) text += "...";
  return text + "\"";
}

std::string excerpt_at(Side& side, const ScanRules& rules, bool in_token) {
  Look look = side.look();
  if (look == Look::end && (rules.exact || !in_token)) return std::string(texts::END_OF_OUTPUT);
  if (look == Look::line_break && !rules.exact && !in_token) return std::string(texts::END_OF_LINE);
  std::string bytes = rules.exact || in_token ? side.kept() : std::string();
  std::size_t point = bytes.size();
  bool cut_front = rules.exact ? side.offset() > bytes.size() : in_token && side.token_length() > bytes.size();
  bool ended = side.take_token_rest(bytes, 33);
  return excerpt_around(bytes, point, cut_front, !ended);
}

void report_blank_difference(Side& output, Side& answer, const ScanRules&) {
  std::string place = checker::format("{} ({} {}; {} {})", texts::BLANKS, texts::OUTPUT,
                                      output.token_start(false), texts::ANSWER,
                                      answer.token_start(false));
  // The next 33 bytes of each file, read on across the reader's blocks, so
  // that the excerpt is the same wherever a block ends and however a pipe
  // delivers them; the run ends here, so they are consumed.
  auto raw = [](Side& side) {
    if (side.look() == Look::end) return std::string(texts::END_OF_OUTPUT);
    constexpr std::size_t SHOWN = 33;
    std::string text;
    while (text.size() < SHOWN) {
      std::span<const unsigned char> bytes = side.file().buffered();
      if (bytes.empty()) break;
      std::size_t count = std::min(bytes.size(), SHOWN - text.size());
      text.append(reinterpret_cast<const char*>(bytes.data()), count);
      side.take(count);
    }
    return excerpt_around(text, 0, false, text.size() == SHOWN);
  };
  std::string expected = raw(answer);
  std::string found = raw(output);
  finish_difference(ResultCode::wrong_answer, place, texts::DIFFERENT_BLANKS,
                    checker::format("{} {}, {} {}", texts::EXPECTED, expected, texts::FOUND, found));
}

void report_difference(Side& output, Side& answer, const ScanRules& rules) {
  std::string place = place_of_difference(output, answer, rules);
  bool in_token = in_same_token(output, answer);
  std::string expected = excerpt_at(answer, rules, in_token);
  std::string found = excerpt_at(output, rules, in_token);
  // An answer token over the limit is the jury's fault, whatever the output holds.
  answer.take_rest_of_token();
  // The kind names what the place counts: bytes, lines or tokens.
  bool lines = rules.classes['\n'] == ByteClass::line_break;
  std::string_view kind = rules.exact                     ? texts::A_DIFFERENT_BYTE
                          : found == texts::END_OF_OUTPUT ? (lines ? texts::TOO_FEW_LINES : texts::TOO_FEW_TOKENS)
                          : expected == texts::END_OF_LINE ? texts::MORE_THAN_THE_LINE
                          : lines                          ? texts::A_DIFFERENT_LINE
                                                           : texts::A_DIFFERENT_TOKEN;
  finish_difference(ResultCode::wrong_answer, place, kind,
                    checker::format("{} {}, {} {}", texts::EXPECTED, expected, texts::FOUND, found));
}

}  // namespace checker::stock
