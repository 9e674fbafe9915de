// The typed reads of CheckFile: one value at a time, taken straight out of
// the read buffer when it lies within it, else gathered piece by piece.

#include <bit>
#include <cstring>
#include <limits>

#include "scan/byte_scan.h"
#include "checker/check_file.h"
#include "checker/excerpt.h"
#include "checker/finish.h"
#include "decimal_text.h"
#include "texts/reading_texts.h"

namespace checker {

namespace {

// The bytes that end a line under the native reading: LF, CR and Ctrl-Z.
constexpr CharSet LINE_STOPS = CharSet(LINE_ENDS).insert(END_MARK);

// The fast paths skip the native blanks alone, which are blanks under every
// reading; a value after any other goes the general way.
using detail::is_blank;
static_assert(is_blank(' ') && is_blank('\t') && is_blank('\n') && is_blank('\r') && !is_blank(11));

// The test of the reader's value ends in a few instructions, for the fast
// paths: every member is below 33.
constexpr bool ends_value(unsigned char byte, std::uint64_t value_end_bits) {
  return byte <= 32 && ((value_end_bits >> byte) & 1);
}

// How much of a value a message shows; the rest is only counted.
constexpr std::size_t SHOWN_BYTES = 2 * EXCERPT_RADIUS;

NumberGrammar grammar_of(Layout layout) {
  return layout == Layout::strict ? NumberGrammar::strict : NumberGrammar::lenient;
}

// The first bytes of a value for its message, and what the value's own
// parser takes of all of it.
template <typename Text>
struct Gathered {
  Text text;
  std::string shown;

  static void take(void* context, std::string_view piece) {
    auto& self = *static_cast<Gathered*>(context);
    self.text.feed(piece);
    if (self.shown.size() < SHOWN_BYTES + 1)
      self.shown.append(piece.substr(0, SHOWN_BYTES + 1 - self.shown.size()));
  }
};

void append_piece(void* context, std::string_view piece) {
  static_cast<std::string*>(context)->append(piece);
}

using detail::digit_run;
using detail::DigitRun;
using detail::POWERS_OF_TEN;

}  // namespace

void CheckFile::skip_blanks_before_value() {
  // Mostly one line end or space stands before a value: stepped over here,
  // a longer run left to the block scan.
  for (int step = 0; step < 4; ++step) {
    if (at_end() || !blanks_.contains(current_)) return;
    if (!is_open_ || ended_ || current_ != buffer_[position_] || position_ + 1 >= limit_) break;
    current_ = buffer_[++position_];
    if (current_ == END_MARK) {
      // No blank under any reading.
      note_end_mark();
      return;
    }
  }
  if (!at_end() && blanks_.contains(current_)) skip_through(blanks_, blank_stops_);
}

void CheckFile::start_value() {
  if (layout_ == Layout::lenient) skip_blanks_before_value();
  mark_value();
}

std::uint64_t CheckFile::gather(const CharSet& stops, PieceSink sink, void* context) {
  // A copy of the plan prepared once for the few sets a checker's reads
  // use: preparing one costs more than scanning a short value.
  const detail::ScanPlan plan = detail::prepared_plan(stops);
  std::uint64_t taken = 0;
  for (;;) {
    std::span<const unsigned char> piece = buffered();
    if (piece.empty()) return taken;
    const unsigned char* stop = detail::find_stop(piece.data(), piece.data() + piece.size(), plan);
    auto run = static_cast<std::size_t>(stop - piece.data());
    if (run > length_limit_ - taken) length_fault();
    if (run != 0) sink(context, {reinterpret_cast<const char*>(piece.data()), run});
    taken += run;
    consume(run);
    if (run < piece.size()) return taken;
  }
}

// The value at the look-ahead when it ends within the buffer; empty when it
// does not (or when nothing of it is buffered).
std::string_view CheckFile::buffered_token() {
  if (!is_open_ || ended_ || at_end() || current_ != buffer_[position_]) return {};
  const unsigned char* begin = buffer_.get() + position_;
  const unsigned char* end = buffer_.get() + limit_;
  const unsigned char* at = begin;
  while (at != end && !value_ends_.contains(*at)) ++at;
  if (at == end || static_cast<std::size_t>(at - begin) > length_limit_) return {};
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(at - begin)};
}

// Where a value that a fast path may read starts: past at most two blanks
// (the lenient layout) in a buffer with room for the value's first bytes,
// its sign and the words a digit run loads. nullptr when the general path
// must read it: the look-ahead is not a buffered byte, the buffer is nearly
// used up, or more blanks come first.
const unsigned char* CheckFile::fast_value_start() {
  constexpr std::size_t ROOM = 64;
  if (!is_open_ || ended_ || limit_ - position_ < ROOM || current_ != buffer_[position_]) return nullptr;
  const unsigned char* at = buffer_.get() + position_;
  if (layout_ == Layout::lenient) {
    if (is_blank(*at)) ++at;
    if (is_blank(*at)) ++at;
  }
  return ends_value(*at, value_end_bits_) ? nullptr : at;
}

// Consumes a value a fast path read: it ran from `start` to `end`, the
// byte that ends it, which becomes the look-ahead.
void CheckFile::take_fast_value(const unsigned char* start, const unsigned char* end) {
  pending_value_ = static_cast<std::size_t>(start - buffer_.get());
  position_ = static_cast<std::size_t>(end - buffer_.get());
  current_ = *end;
  if (current_ == END_MARK) note_end_mark();
}

void CheckFile::value_fault(bool out_of_range, std::string_view wanted, std::string_view found) {
  ResultCode code = out_of_range ? ResultCode::wrong_answer : ResultCode::wrong_format;
  if (layout_ == Layout::strict && !out_of_range) {
    // The strict layout names the rule broken: lines end with LF alone, and
    // numbers have no sign but `-`, no leading zero, no "-0".
    bool carriage_return = !at_end() && current_ == '\r' && found == detail::texts::found_at(false, '\r', {});
    if (carriage_return)
      finish(code, detail::texts::rule_broken(value_position(), detail::texts::A_CARRIAGE_RETURN, wanted,
                                              detail::texts::CARRIAGE_RETURN_FOUND));
    std::string_view rule = detail::texts::strict_rule(found);
    if (!rule.empty()) finish(code, detail::texts::rule_broken(value_position(), rule, wanted, found));
  }
  finish(code, detail::texts::expected_found(value_position(), wanted, found));
}

void CheckFile::length_fault() {
  finish(ResultCode::wrong_format, detail::texts::too_long(value_position(), length_limit_));
}

void CheckFile::structure_fault(std::string_view wanted) {
  mark_value();
  std::string shown;
  if (!at_end() && !blanks_.contains(current_)) {
    std::string_view token = buffered_token();
    shown = token.empty() ? std::string(1, static_cast<char>(current_)) : std::string(token.substr(0, SHOWN_BYTES + 1));
  }
  value_fault(false, wanted, detail::texts::found_at(at_end(), current_, shown));
}

std::int64_t CheckFile::read_integer_in_buffer(std::int64_t min, std::int64_t max) {
  // The inline fast path's exceptions that still lie within the buffer (the
  // strict layout, a longer run of blanks, the buffer's last bytes but 64,
  // a Ctrl-Z after the value): up to 16 digits within the buffer, in
  // range, taken here at once, the count of digits guessed as inline.
  // Anything else, faults included, goes the general way from where it
  // started.
  if (is_open_ && !ended_ && limit_ - position_ >= 64 && current_ == buffer_[position_]) {
    const unsigned char* base = buffer_.get();
    const unsigned char* start = base + position_;
    if (layout_ == Layout::lenient) {
      if (is_blank(*start)) ++start;
      if (is_blank(*start)) ++start;
    }
    bool negative = *start == '-';
    const unsigned char* digits = start + negative;
    detail::DigitWords words = detail::digit_words_at(digits);
    int count = guessed_digits_;
    if (!detail::has_run_of(words, count)) {
      count = detail::run_length(words);
      if (count > 0) guessed_digits_ = static_cast<std::uint8_t>(count);
    }
    const unsigned char* end = digits + count;
    bool strict_fault = layout_ == Layout::strict && *digits == '0' && (count > 1 || negative);
    if (count > 0 && ends_value(*end, value_end_bits_) && !strict_fault && static_cast<std::size_t>(end - start) <= length_limit_) {
      auto value = static_cast<std::int64_t>(detail::run_value(words, count));
      if (negative) value = -value;
      if (value >= min && value <= max) {
        pending_value_ = static_cast<std::size_t>(start - base);
        position_ = static_cast<std::size_t>(end - base);
        current_ = *end;
        if (current_ == END_MARK) note_end_mark();
        return value;
      }
    }
  }
  return read_integer_generally(min, max);
}

// Kept out of the fast path's function, whose registers it would otherwise
// all have saved on every call.
[[gnu::noinline]] std::int64_t CheckFile::read_integer_generally(std::int64_t min, std::int64_t max) {
  start_value();
  Gathered<detail::IntegerText> gathered;
  gather(value_ends_, &Gathered<detail::IntegerText>::take, &gathered);
  if (!gathered.text.well_formed(grammar_of(layout_)))
    value_fault(false, detail::texts::integer_wanted(min, max),
                detail::texts::found_at(at_end(), current_, gathered.shown));
  Parsed<std::int64_t> parsed = detail::integer_value(gathered.text, min, max);
  if (parsed.status != ParseStatus::ok)
    value_fault(true, detail::texts::integer_wanted(min, max, true), excerpt(gathered.shown));
  return parsed.value;
}

std::uint64_t CheckFile::read_unsigned(std::uint64_t min, std::uint64_t max) {
  start_value();
  Gathered<detail::IntegerText> gathered;
  gather(value_ends_, &Gathered<detail::IntegerText>::take, &gathered);
  if (!gathered.text.well_formed(grammar_of(layout_)))
    value_fault(false, detail::texts::unsigned_wanted(min, max),
                detail::texts::found_at(at_end(), current_, gathered.shown));
  Parsed<std::uint64_t> parsed = detail::unsigned_value(gathered.text, min, max);
  if (parsed.status != ParseStatus::ok)
    value_fault(true, detail::texts::unsigned_wanted(min, max, true), excerpt(gathered.shown));
  return parsed.value;
}

std::string CheckFile::read_big_integer(std::string_view min, std::string_view max) {
  // A bound that is no integer is the checker's own mistake.
  for (std::string_view bound : {min, max})
    if (!bound.empty() && check_big_integer(bound) != ParseStatus::ok)
      checker::finish(ResultCode::fail, detail::texts::bad_bound(bound));
  start_value();
  std::string text;
  gather(value_ends_, append_piece, &text);
  ParseStatus status = check_big_integer(text, min, max, grammar_of(layout_));
  if (status == ParseStatus::malformed)
    value_fault(false, detail::texts::big_integer_wanted(min, max),
                detail::texts::found_at(at_end(), current_, text));
  if (status == ParseStatus::out_of_range)
    value_fault(true, detail::texts::big_integer_wanted(min, max), excerpt(text));
  return text;
}

double CheckFile::read_real_in_buffer(double min, double max, int fraction_digits) {
  // What the inline fast path leaves that still lies within the buffer, as
  // for integers: a plain decimal at most 15 digits before and after
  // the point together and no exponent: its digits make an integer of at
  // most 2^53, which divided by an exact power of ten is rounded once, so
  // correctly. Anything else goes the general way from where it started.
  if (const unsigned char* start = fast_value_start()) {
    bool negative = *start == '-';
    const unsigned char* at = start + negative;
    DigitRun integer = digit_run(at);
    at += integer.count;
    DigitRun fraction{0, 0};
    bool point = *at == '.';
    if (point) {
      fraction = digit_run(at + 1);
      at += 1 + fraction.count;
    }
    int digits = integer.count + fraction.count;
    bool plain = digits > 0 && digits <= 15 && ends_value(*at, value_end_bits_) &&
                 static_cast<std::size_t>(at - start) <= length_limit_ &&
                 (fraction_digits == ANY_FRACTION_DIGITS ||
                  (integer.count > 0 && (fraction_digits == 0 ? !point : fraction.count == fraction_digits)));
    if (plain && layout_ == Layout::strict) {
      const unsigned char* first = start + negative;
      plain = integer.count > 0 && !(point && fraction.count == 0) &&
              !(integer.count > 1 && *first == '0') && !(negative && integer.value == 0 && fraction.value == 0);
    }
    if (plain) {
      double value = static_cast<double>(integer.value * POWERS_OF_TEN[fraction.count] + fraction.value) /
                     detail::EXACT_POWERS_OF_TEN[fraction.count];
      if (negative) value = -value;
      if (value >= min && value <= max) {
        take_fast_value(start, at);
        return value;
      }
    }
  }
  return read_real_generally(min, max, fraction_digits);
}

[[gnu::noinline]] double CheckFile::read_real_generally(double min, double max, int fraction_digits) {
  start_value();
  NumberGrammar grammar = grammar_of(layout_);
  std::string_view token = buffered_token();
  if (!token.empty()) {
    Parsed<double> parsed = parse_real(token, min, max, grammar, fraction_digits);
    if (parsed.status == ParseStatus::ok) {
      consume(token.size());
      return parsed.value;
    }
    bool out_of_range = parsed.status == ParseStatus::out_of_range;
    value_fault(out_of_range, detail::texts::real_wanted(min, max, fraction_digits, out_of_range),
                excerpt(token));
  }
  Gathered<detail::RealText> gathered;
  gather(value_ends_, &Gathered<detail::RealText>::take, &gathered);
  if (!gathered.text.well_formed(grammar, fraction_digits))
    value_fault(false, detail::texts::real_wanted(min, max, fraction_digits),
                detail::texts::found_at(at_end(), current_, gathered.shown));
  double value = gathered.text.value();
  if (!(value >= min && value <= max))
    value_fault(true, detail::texts::real_wanted(min, max, fraction_digits, true), excerpt(gathered.shown));
  return value;
}

// The bytes a word or line may hold: `allowed`, and under the c_locale
// reading byte 26 too when `allowed` is ANY_BYTE, the set that allows everything.
CharSet CheckFile::permitted_of(const CharSet& allowed) const {
  return !end_mark_ends_ && allowed == ANY_BYTE ? CharSet(allowed).insert(END_MARK) : allowed;
}

std::string CheckFile::read_word(std::size_t min_length, std::size_t max_length, const CharSet& allowed) {
  start_value();
  std::string word;
  gather(value_ends_, append_piece, &word);
  // What was wanted, in words: built only for a fault.
  auto wanted = [&] { return detail::texts::word_wanted(detail::texts::A_WORD, min_length, max_length, allowed); };
  if (word.empty()) value_fault(false, wanted(), detail::texts::found_at(at_end(), current_, word));
  const CharSet permitted = permitted_of(allowed);
  for (std::size_t i = 0; i < word.size(); ++i)
    if (!permitted.contains(static_cast<unsigned char>(word[i])))
      value_fault(false, wanted(), excerpt(word, i));
  if (word.size() < min_length || word.size() > max_length) value_fault(true, wanted(), excerpt(word));
  return word;
}

std::string CheckFile::read_whole_line(std::size_t min_length, std::size_t max_length,
                                       const CharSet& allowed) {
  mark_value();
  std::string line;
  gather(end_mark_ends_ ? LINE_STOPS : LINE_ENDS, append_piece, &line);
  // What was wanted, in words: built only for a fault.
  auto wanted = [&] { return detail::texts::word_wanted(detail::texts::A_LINE, min_length, max_length, allowed); };
  const CharSet permitted = permitted_of(allowed);
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!permitted.contains(static_cast<unsigned char>(line[i])))
      value_fault(false, wanted(), excerpt(line, i));
  if (line.size() < min_length || line.size() > max_length)
    value_fault(true, wanted(), line.empty() ? detail::texts::found_at(at_end(), current_, line) : excerpt(line));
  if (layout_ == Layout::lenient) {
    if (!at_end() && current_ == '\r') next_char();
    if (!at_end() && current_ == '\n') next_char();
  }
  return line;
}

void CheckFile::expect_space() {
  if (layout_ == Layout::lenient) {
    while (!at_end() && (current_ == ' ' || current_ == '\t')) next_char();
    return;
  }
  if (at_end() || current_ != ' ') structure_fault(detail::texts::A_SPACE);
  next_char();
}

void CheckFile::expect_line_end() {
  if (layout_ == Layout::lenient) {
    while (!at_end() && (current_ == ' ' || current_ == '\t')) next_char();
    if (at_end()) return;
    if (current_ != '\r' && current_ != '\n') structure_fault(detail::texts::A_LINE_END);
    if (current_ == '\r') next_char();
    if (!at_end() && current_ == '\n') next_char();
    return;
  }
  // Strict lines end with LF alone: a CR is a fault of its own.
  if (at_end() || current_ != '\n') structure_fault(detail::texts::A_LINE_END);
  next_char();
}

void CheckFile::expect_end() {
  if (layout_ == Layout::lenient) skip_chars(blanks_);
  if (!at_end()) structure_fault(detail::texts::END_OF_FILE);
}

}  // namespace checker
