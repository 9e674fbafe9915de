// The typed reads of CheckFile: one value at a time, taken straight out of
// the read buffer when it lies within it, else gathered piece by piece.

#include <bit>
#include <cstring>
#include <limits>

#include "byte_scan.h"
#include "checker/check_file.h"
#include "checker/excerpt.h"
#include "checker/finish.h"
#include "decimal_text.h"
#include "texts.h"

namespace checker {

namespace {

// The bytes that end a value: blanks and Ctrl-Z.
constexpr CharSet VALUE_ENDS = CharSet(BLANKS).insert(END_MARK);
constexpr CharSet LINE_STOPS = CharSet(LINE_ENDS).insert(END_MARK);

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

// Eight digits at once. Each byte of the word loaded little-endian first is
// one byte of text; the digits' values are XOR 0x30, and a byte is a digit
// exactly when that leaves its high half zero and its low half below 10.
constexpr std::uint64_t ONES = 0x0101010101010101ull;

std::uint64_t loaded(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
    word = swapped;
  }
  return word;
}

// How many of the word's bytes, from its first, are digits.
int leading_digits(std::uint64_t values) {
  std::uint64_t high = values & (0xF0 * ONES);
  std::uint64_t over_nine = ((values & (0x0F * ONES)) + 0x06 * ONES) & (0x10 * ONES);
  std::uint64_t not_digit = high | over_nine;
  std::uint64_t flags = (((not_digit & (0x7F * ONES)) + 0x7F * ONES) | not_digit) & (0x80 * ONES);
  return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The number that the first `count` (1 to 8) digit values of the word make.
std::uint64_t digits_value(std::uint64_t values, int count) {
  if (count < 8) values <<= 8 * (8 - count);
  values = (values * 10 + (values >> 8)) & (0x00FF00FF00FF00FFull);
  values = (values * 100 + (values >> 16)) & (0x0000FFFF0000FFFFull);
  return (values * 10000 + (values >> 32)) & 0xFFFFFFFFull;
}

constexpr std::uint64_t POWERS[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000};

}  // namespace

void CheckFile::skip_blanks_before_value() {
  // Mostly one line end or space stands before a value: stepped over here,
  // a longer run left to the block scan.
  for (int step = 0; step < 4; ++step) {
    if (at_end() || !BLANKS.contains(current_)) return;
    if (!is_open_ || ended_ || current_ != buffer_[position_] || position_ + 1 >= limit_) break;
    current_ = buffer_[++position_];
    if (current_ == END_MARK) {
      ended_ = true;
      return;
    }
  }
  skip_chars(BLANKS);
}

void CheckFile::start_value() {
  if (layout_ == Layout::lenient) skip_blanks_before_value();
  mark_value();
}

std::uint64_t CheckFile::gather(const CharSet& stops, PieceSink sink, void* context) {
  std::uint64_t taken = 0;
  for (;;) {
    std::span<const unsigned char> piece = buffered();
    if (piece.empty()) return taken;
    const unsigned char* stop = detail::find_stop(piece.data(), piece.data() + piece.size(), stops);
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
  while (at != end && !VALUE_ENDS.contains(*at)) ++at;
  if (at == end || static_cast<std::size_t>(at - begin) > length_limit_) return {};
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(at - begin)};
}

void CheckFile::skip_buffered(std::size_t count) {
  position_ += count;
  current_ = buffer_[position_];
  if (current_ == END_MARK) ended_ = true;
}

// An integer of at most 19 digits that ends within the buffer and is well
// formed in the layout's grammar; false, having consumed nothing, for any
// other, which the general path then reads.
bool CheckFile::fast_integer(bool& negative, std::uint64_t& magnitude) {
  constexpr std::size_t ROOM = 32;  // a sign, three words, the byte that ends it
  if (!is_open_ || ended_ || limit_ - position_ < ROOM || current_ != buffer_[position_])
    return false;
  const unsigned char* begin = buffer_.get() + position_;
  const unsigned char* at = begin;
  negative = *at == '-';
  at += negative;
  std::uint64_t value = 0;
  int digits = 0;
  for (int word = 0; word < 3; ++word) {
    std::uint64_t values = loaded(at) ^ (0x30 * ONES);
    int count = leading_digits(values);
    if (count == 0) break;
    value = value * POWERS[count] + digits_value(values, count);
    digits += count;
    at += count;
    if (count < 8) break;
  }
  if (digits == 0 || digits > 19 || !VALUE_ENDS.contains(*at)) return false;
  const unsigned char first = begin[negative ? 1 : 0];
  if (layout_ == Layout::strict && first == '0' && (digits > 1 || negative)) return false;
  magnitude = value;
  skip_buffered(static_cast<std::size_t>(at - begin));
  return true;
}

void CheckFile::value_fault(bool out_of_range, std::string_view wanted, std::string_view found) {
  std::string message = detail::texts::expected_found(value_position(), wanted, found);
  finish(out_of_range ? ResultCode::wrong_answer : ResultCode::wrong_format, message);
}

void CheckFile::length_fault() {
  finish(ResultCode::wrong_format, detail::texts::too_long(value_position(), length_limit_));
}

void CheckFile::structure_fault(std::string_view wanted) {
  mark_value();
  std::string shown;
  if (!at_end() && !BLANKS.contains(current_)) {
    std::string_view token = buffered_token();
    shown = token.empty() ? std::string(1, static_cast<char>(current_)) : std::string(token.substr(0, SHOWN_BYTES + 1));
  }
  value_fault(false, wanted, detail::texts::found_at(at_end(), current_, shown));
}

std::int64_t CheckFile::read_integer(std::int64_t min, std::int64_t max) {
  start_value();
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (fast_integer(negative, magnitude)) {
    constexpr auto LARGEST = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude <= LARGEST + (negative ? 1 : 0)) {
      auto value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
      if (value >= min && value <= max) return value;
    }
    // Out of range: the general path below cannot see it again, so the
    // message is made from the bytes still in the buffer.
    const unsigned char* begin = buffer_.get() + (value_offset_ - buffer_offset_);
    std::string_view text(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(buffer_.get() + position_ - begin));
    value_fault(true, detail::texts::integer_wanted(min, max), excerpt(text));
  }
  Gathered<detail::IntegerText> gathered;
  gather(VALUE_ENDS, &Gathered<detail::IntegerText>::take, &gathered);
  std::string wanted = detail::texts::integer_wanted(min, max);
  if (!gathered.text.well_formed(grammar_of(layout_)))
    value_fault(false, wanted, detail::texts::found_at(at_end(), current_, gathered.shown));
  Parsed<std::int64_t> parsed = detail::integer_value(gathered.text, min, max);
  if (parsed.status != ParseStatus::ok) value_fault(true, wanted, excerpt(gathered.shown));
  return parsed.value;
}

std::uint64_t CheckFile::read_unsigned(std::uint64_t min, std::uint64_t max) {
  start_value();
  Gathered<detail::IntegerText> gathered;
  gather(VALUE_ENDS, &Gathered<detail::IntegerText>::take, &gathered);
  std::string wanted = detail::texts::unsigned_wanted(min, max);
  if (!gathered.text.well_formed(grammar_of(layout_)))
    value_fault(false, wanted, detail::texts::found_at(at_end(), current_, gathered.shown));
  Parsed<std::uint64_t> parsed = detail::unsigned_value(gathered.text, min, max);
  if (parsed.status != ParseStatus::ok) value_fault(true, wanted, excerpt(gathered.shown));
  return parsed.value;
}

std::string CheckFile::read_big_integer(std::string_view min, std::string_view max) {
  // A bound that is no integer is the checker's own mistake.
  for (std::string_view bound : {min, max})
    if (!bound.empty() && check_big_integer(bound) != ParseStatus::ok)
      checker::finish(ResultCode::fail, detail::texts::bad_bound(bound));
  start_value();
  std::string text;
  gather(VALUE_ENDS, append_piece, &text);
  std::string wanted = detail::texts::big_integer_wanted(min, max);
  ParseStatus status = check_big_integer(text, min, max, grammar_of(layout_));
  if (status == ParseStatus::malformed)
    value_fault(false, wanted, detail::texts::found_at(at_end(), current_, text));
  if (status == ParseStatus::out_of_range) value_fault(true, wanted, excerpt(text));
  return text;
}

double CheckFile::read_real(double min, double max, int fraction_digits) {
  start_value();
  NumberGrammar grammar = grammar_of(layout_);
  std::string_view token = buffered_token();
  if (!token.empty()) {
    Parsed<double> parsed = parse_real(token, min, max, grammar, fraction_digits);
    if (parsed.status == ParseStatus::ok) {
      skip_buffered(token.size());
      return parsed.value;
    }
    value_fault(parsed.status == ParseStatus::out_of_range,
                detail::texts::real_wanted(min, max, fraction_digits), excerpt(token));
  }
  Gathered<detail::RealText> gathered;
  gather(VALUE_ENDS, &Gathered<detail::RealText>::take, &gathered);
  std::string wanted = detail::texts::real_wanted(min, max, fraction_digits);
  if (!gathered.text.well_formed(grammar, fraction_digits))
    value_fault(false, wanted, detail::texts::found_at(at_end(), current_, gathered.shown));
  double value = gathered.text.value();
  if (!(value >= min && value <= max)) value_fault(true, wanted, excerpt(gathered.shown));
  return value;
}

std::string CheckFile::read_word(std::size_t min_length, std::size_t max_length, const CharSet& allowed) {
  start_value();
  std::string word;
  gather(VALUE_ENDS, append_piece, &word);
  std::string wanted = detail::texts::word_wanted("a word", min_length, max_length, allowed);
  if (word.empty()) value_fault(false, wanted, detail::texts::found_at(at_end(), current_, word));
  for (std::size_t i = 0; i < word.size(); ++i)
    if (!allowed.contains(static_cast<unsigned char>(word[i])))
      value_fault(false, wanted, excerpt(word, i));
  if (word.size() < min_length || word.size() > max_length) value_fault(true, wanted, excerpt(word));
  return word;
}

std::string CheckFile::read_whole_line(std::size_t min_length, std::size_t max_length,
                                       const CharSet& allowed) {
  mark_value();
  std::string line;
  gather(LINE_STOPS, append_piece, &line);
  std::string wanted = detail::texts::word_wanted("a line", min_length, max_length, allowed);
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!allowed.contains(static_cast<unsigned char>(line[i])))
      value_fault(false, wanted, excerpt(line, i));
  if (line.size() < min_length || line.size() > max_length)
    value_fault(true, wanted, line.empty() ? detail::texts::found_at(at_end(), current_, line) : excerpt(line));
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
  if (at_end() || current_ != ' ') structure_fault("a space");
  next_char();
}

void CheckFile::expect_line_end() {
  if (layout_ == Layout::lenient) {
    while (!at_end() && (current_ == ' ' || current_ == '\t')) next_char();
    if (at_end()) return;
    if (current_ != '\r' && current_ != '\n') structure_fault("a line end");
    if (current_ == '\r') next_char();
    if (!at_end() && current_ == '\n') next_char();
    return;
  }
  if (!at_end() && current_ == '\r') {
    mark_value();
    next_char();
    if (at_end() || current_ != '\n') {
      value_fault(false, "a line end", "a CR without an LF after it");
    }
  }
  if (at_end() || current_ != '\n') structure_fault("a line end");
  next_char();
}

void CheckFile::expect_end() {
  if (layout_ == Layout::lenient) skip_chars(BLANKS);
  if (!at_end()) structure_fault("the end of the file");
}

}  // namespace checker
