#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "checker/char_set.h"
#include "checker/digit_words.h"
#include "checker/numbers.h"
#include "checker/position.h"
#include "checker/result_code.h"
#include "checker/short_string.h"

namespace checker {

namespace detail {
// The library's own view of a reader's insides; defined where the library
// needs it, not part of the interface.
struct CheckFileAccess;

// Releases memory the reader took from the C allocator, which reports a
// shortage by returning null instead of raising an exception; memory it
// holds without owning (a reader's own bytes) is left alone.
struct ReleaseMemory {
  bool owned = true;
  void operator()(void* block) const noexcept;
};

// A file of at most this many bytes is read into bytes the reader holds in
// itself: a tiny test then maps and touches no memory for its buffers. Any
// other takes a block of its own.
inline constexpr std::size_t READER_OWN_BYTES = 256;

// What the inline path of read_integer read at a value's start: the value
// and the blank that ends it, or nothing taken (the value is read the
// general way, from the same start).
struct InlineInteger {
  std::int64_t value = 0;
  const unsigned char* end = nullptr;
  bool taken = false;
};
}  // namespace detail

/// Which of the three judged files a reader reads; it decides whose fault a
/// problem in the file is.
enum class FileRole : std::uint8_t {
  input = 0,   ///< the test's input file
  output = 1,  ///< the tested program's output file
  answer = 2,  ///< the answer file with the expected answer
};

/// How a reader takes what stands between the values its typed reads read;
/// a plain value, nothing fails.
enum class Layout : std::uint8_t {
  /// Blanks (tab, LF, CR, space) before each value are skipped, as the output
  /// is read by default; numbers in the lenient grammar.
  lenient,
  /// Nothing is skipped: each value must start at the look-ahead, and the
  /// checker says what stands between values with expect_space,
  /// expect_line_end and expect_end; numbers in the strict grammar. For a
  /// test's own files and for input validators.
  strict,
};

/// How a reader takes the bytes between values and byte 26; a plain value,
/// nothing fails. A reader takes the run's reading (active_reading) each
/// time it is opened.
enum class Reading : std::uint8_t {
  /// Blanks are tab, LF, CR and space (BLANKS); the first byte 26 (Ctrl-Z)
  /// ends the file. The native protocol's.
  native,
  /// Blanks are the C locale's six (C_LOCALE_BLANKS): space, tab, LF, VT, FF
  /// and CR; byte 26 is an ordinary byte, and only the file's physical end
  /// ends it. The reading of the ICPC, CMS and ejudge protocols, as their
  /// judges' own comparisons read the files.
  c_locale,
};

/// The reading of this run's protocol: c_locale under ICPC, CMS and ejudge,
/// native under the native protocol and for an ICPC input validator. Valid
/// from the start of the run; cannot fail.
Reading active_reading();

/// The longest value a typed read takes by default, in bytes: 64 MiB. A
/// constant; nothing fails.
inline constexpr std::size_t DEFAULT_LENGTH_LIMIT = std::size_t{64} << 20;

/// Any byte but Ctrl-Z: the allowed set of a word or line that allows
/// everything (under the c_locale reading, byte 26 included). A constant;
/// nothing fails.
inline constexpr CharSet ANY_BYTE = CharSet{END_MARK}.complement();

/// The reader of one judged file: bytes one at a time with one byte of
/// look-ahead, runs of characters from a set, tokens and lines of at most
/// 255 bytes. No operation returns an error: each problem ends the run
/// through finish, as the tested program's fault for the output file and as
/// `fail` with the file's name in parentheses for the input and answer files.
/// Under the native reading the first Ctrl-Z byte ends the file (see
/// Reading); bytes are delivered raw.
class CheckFile {
 public:
  /// A reader with every field zero: not open, closing it does nothing.
  constexpr CheckFile() = default;
  CheckFile(const CheckFile&) = delete;
  CheckFile& operator=(const CheckFile&) = delete;
  ~CheckFile();

  /// Opens the file `path` read-only and loads its first byte. An input or
  /// answer file that does not exist (ENOENT, ENOTDIR) reads as empty; one
  /// that exists but cannot be opened ends the run with `fail`, "Ошибка
  /// открытия файла " + name, so that an unreadable answer never passes for
  /// an empty one. An output file that does not exist or does not open (its
  /// mode, a loop of links, a socket, a name too long) ends the run with
  /// `wrong_format`, "Отсутствует файл " + name; a failure of the checker's
  /// own (no descriptor or memory free, an I/O error) ends it with `fail`,
  /// "Ошибка открытия файла " + name. The system's reason travels with the
  /// verdict. A size that cannot be taken ends the run with `fail`; so does
  /// a read error in the first byte.
  void open(std::string_view path, FileRole role);

  /// Reads standard input as the file of `role`, shown as `name` in
  /// messages; it is read as fast and within the same limits as a named
  /// file, whether a pipe or a file. A read error in the first byte ends the
  /// run with `fail`. Closing the reader leaves descriptor 0 open.
  void open_standard_input(std::string_view name, FileRole role);

  /// Closes the file if it is open; does nothing otherwise.
  void close();

  /// True exactly when every byte before the end has been consumed.
  bool at_end() const { return current_ == END_MARK && mark_is_end_; }

  /// The look-ahead byte. At the end it ends the run with `fail`, unless
  /// allow_read_past_end is set, when it returns END_MARK.
  unsigned char current_char();

  /// Consumes and returns the look-ahead byte, loading the next one. At the
  /// end it ends the run as current_char does; a read error ends it with `fail`.
  unsigned char next_char();

  /// Sets the look-ahead to END_MARK when `at_end`, else to a space.
  void reset_current(bool at_end);

  /// Consumes bytes while the look-ahead is in `set`; stops at the end. A
  /// reader that cannot move (closed, never opened, or at its end under
  /// allow_read_past_end) returns at once and stays where it is, so this
  /// never loops on a look-ahead that no read can change; the same holds for
  /// skip_line_end and seek_end, which skip through it.
  void skip_chars(const CharSet& set);

  /// Skips bytes in `before`, then consumes and returns the bytes up to the
  /// first one in `after` or the end; that byte stays the look-ahead. A
  /// token of more than 255 bytes ends the run (`wrong_format` for the output).
  ShortString read_token(const CharSet& before, const CharSet& after);

  /// Consumes the rest of the line and its end: CR LF, a lone CR or a lone
  /// LF. A reader that cannot move stays where it is (see skip_chars).
  void skip_line_end();

  /// Consumes and returns the rest of the line without its end; leading and
  /// trailing blanks are kept. A line of more than 255 bytes ends the run
  /// (`wrong_format` for the output).
  ShortString read_line();

  /// Skips blanks; true when nothing but blanks was left. A reader that
  /// cannot move stays where it is and answers at_end() (see skip_chars).
  bool seek_end();

  // Typed reads. Each one reads one value: in the lenient layout it skips
  // blanks first; the value's bytes run up to the next blank or the end. A
  // problem ends the run through finish with an English message that says
  // where, for instance `line 3, column 7: expected an integer from 1 to
  // 100000, found "12a"`: for the output file a missing value or one that
  // is not of the type asked for is `wrong_format`, a well-formed value out
  // of its range is `wrong_answer` (the output reads fine; its value is
  // simply not a right answer); for the input and answer files every
  // problem is `fail` with the file's name. A value longer than
  // length_limit() is the file's fault as a line over 255 bytes is. Numbers
  // are read in constant memory whatever their length; words, lines and big
  // integers hold the value itself.

  /// A signed 64-bit integer within [min, max] (see NumberGrammar); a fault
  /// ends the run as said above.
  std::int64_t read_integer(std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                            std::int64_t max = std::numeric_limits<std::int64_t>::max());

  /// Reads values.size() signed 64-bit integers within [min, max] into
  /// `values`, in order, each exactly as read_integer(min, max) would read
  /// it: the same grammar, layout, limits and faults, and afterwards the
  /// same position, look-ahead and value_position (the last value's). A
  /// fault at any value ends the run with the message read_integer gives
  /// there, the values before it stored; an empty span reads nothing. In
  /// the strict layout no separator is skipped, as read_integer skips none,
  /// so a second value there is a fault: read those one at a time. Where
  /// the CPU has AVX2, runs of plain values (up to 15 digits between
  /// blanks) are read by a block scan, two to three times as fast as the
  /// loop of single reads.
  void read_integers(std::span<std::int64_t> values,
                     std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                     std::int64_t max = std::numeric_limits<std::int64_t>::max());

  /// An unsigned 64-bit integer within [min, max]; a fault ends the run as
  /// said above.
  std::uint64_t read_unsigned(std::uint64_t min = 0,
                              std::uint64_t max = std::numeric_limits<std::uint64_t>::max());

  /// An integer of any length within [min, max], given as decimal integers
  /// (an empty bound is no bound), compared without conversion; returned as
  /// its bytes as read. A fault ends the run as said above; a bound that is
  /// not an integer ends it with `fail`.
  std::string read_big_integer(std::string_view min = {}, std::string_view max = {});

  /// A real within [min, max], correctly rounded (see NumberGrammar); with
  /// `fraction_digits` of 0 or more exactly that many digits after the point
  /// and no exponent. A fault ends the run as said above.
  double read_real(double min = -std::numeric_limits<double>::max(),
                   double max = std::numeric_limits<double>::max(),
                   int fraction_digits = ANY_FRACTION_DIGITS);

  /// A word: the bytes up to the next blank or the end, between min_length
  /// and max_length bytes long, every byte in `allowed`. A fault ends the
  /// run as said above.
  std::string read_word(std::size_t min_length = 1,
                        std::size_t max_length = std::numeric_limits<std::size_t>::max(),
                        const CharSet& allowed = ANY_BYTE);

  /// The rest of the line from the look-ahead (nothing skipped, blanks kept),
  /// between min_length and max_length bytes, every byte in `allowed`;
  /// returned without its end. Lenient: the line end (CR LF, CR or LF) is
  /// consumed too. Strict: it stays, for expect_line_end or expect_end. At
  /// the end of the file it is empty. A fault ends the run as said above.
  std::string read_whole_line(std::size_t min_length = 0,
                              std::size_t max_length = std::numeric_limits<std::size_t>::max(),
                              const CharSet& allowed = ANY_BYTE);

  /// Strict: exactly one space must come next and is consumed. Lenient:
  /// spaces and tabs are skipped. A problem ends the run as a bad value does.
  void expect_space();

  /// Strict: an LF must come next and is consumed (a CR is a fault,
  /// "a carriage return"). Lenient: spaces
  /// and tabs are skipped, then a line end (CR LF, CR or LF) is consumed, or
  /// the end of the file must come. A problem ends the run as a bad value does.
  void expect_line_end();

  /// Strict: the end of the file must come next. Lenient: blanks are skipped,
  /// then the end must come. A problem ends the run as a bad value does.
  void expect_end();

  /// Sets the layout of the typed reads (lenient until set); cannot fail.
  void set_layout(Layout layout) {
    layout_ = layout;
    update_fast_window();
  }

  /// The layout of the typed reads; cannot fail.
  Layout layout() const { return layout_; }

  /// Sets the longest value a typed read takes, in bytes (at least 1;
  /// 0 counts as 1); cannot fail. The 255-byte reads keep their own limit.
  void set_length_limit(std::size_t bytes) {
    length_limit_ = bytes == 0 ? 1 : bytes;
    update_fast_window();
  }

  /// The longest value a typed read takes, in bytes; cannot fail.
  std::size_t length_limit() const { return length_limit_; }

  /// Sets how the rest of the file is read (the run's reading from each
  /// open); cannot fail. Under c_locale a byte 26 already in the look-ahead
  /// stays the end.
  void set_reading(Reading reading);

  /// How the file is read; cannot fail.
  Reading reading() const { return end_mark_ends_ ? Reading::native : Reading::c_locale; }

  /// The bytes that stand between values under this reader's reading:
  /// BLANKS or C_LOCALE_BLANKS; cannot fail.
  const CharSet& blanks() const { return blanks_; }

  /// Where the look-ahead stands: the next byte to be read, or the end.
  /// Lines are counted lazily, a pass over the bytes consumed since the last
  /// count; cannot fail.
  Position position();

  /// Where the first byte of the value last read by a typed read stood (for
  /// expect_*, where the look-ahead stood); the start of the file before any.
  /// Cannot fail.
  Position value_position();

  // Bulk access, for comparators that run over the bytes themselves.

  /// The bytes buffered from the look-ahead onward, up to the end of the
  /// buffer or the first Ctrl-Z byte, whichever comes first; read from the
  /// file when none is buffered. Empty only at the end. A look-ahead that
  /// reset_current put in place comes alone, as a span of one byte. A read
  /// error ends the run with `fail`, as next_char does. Valid until the next
  /// operation on this reader.
  std::span<const unsigned char> buffered();

  /// The same bytes up to the end of the buffer, Ctrl-Z bytes included, not
  /// looked through for one: for a comparator that passes over the bytes
  /// anyway and looks for the first Ctrl-Z in the same pass. Only the bytes
  /// before that one may be consumed; from there on buffered() applies.
  /// Fails as buffered().
  std::span<const unsigned char> buffered_with_marks();

  /// Consumes the first `count` bytes of buffered(), which must hold at
  /// least that many (more is a programming error, taken as all of them);
  /// positions stay right. A read error while loading the byte after them
  /// ends the run with `fail`.
  void consume(std::size_t count);

  /// Hands the bytes consumed so far, from the file's start up to the
  /// look-ahead, to `visit` in order, a piece at a time: those still
  /// buffered as they stand, those dropped from the buffer read again at
  /// their offsets on the open descriptor, as position() reads them (no
  /// second open). False when a dropped byte cannot be read again (a pipe,
  /// standard input that started inside a file, a read error), the pieces
  /// before it handed on; nothing ends the run. The pieces are valid only
  /// during the call.
  template <typename Visit>
  bool visit_consumed(Visit&& visit) {
    return visit_consumed_pieces(
        [](void* context, std::span<const unsigned char> piece) {
          (*static_cast<std::remove_reference_t<Visit>*>(context))(piece);
        },
        &visit);
  }

  /// Ends the run on a problem in this file: the code and message as given
  /// for the output file, `fail` for the others; the file is named in the
  /// verdict apart from the message, and the native report appends " (name)"
  /// for the input and answer files.
  [[noreturn]] void finish(ResultCode code, std::string_view message) const;

  /// The file's name as given, cut to 255 bytes; the file itself is opened
  /// by its full name.
  const ShortString& name() const { return name_; }

  /// The file's role.
  FileRole role() const { return role_; }

  /// True while the file is open.
  bool is_open() const { return is_open_; }

  /// The file's size in bytes when it was opened; 0 when the open failed.
  std::int64_t size() const { return size_; }

 private:
  friend struct detail::CheckFileAccess;

  using ConsumedSink = void (*)(void* context, std::span<const unsigned char> piece);
  bool visit_consumed_pieces(ConsumedSink sink, void* context);
  void reset_reading_state();
  void start_reading(bool reads_again, bool fits_own_bytes);
  std::size_t buffer_capacity() const;
  void load();
  void advance();
  bool refill();
  std::size_t buffer_fast_window() const;
  void update_fast_window();
  CharSet stops_of(const CharSet& set) const;
  void skip_through(const CharSet& set, const CharSet& stop_set);
  // A byte 26 was loaded as the look-ahead: the end under the native reading.
  void note_end_mark() {
    if (end_mark_ends_)
      ended_ = true;
    else
      mark_is_end_ = false;
  }
  void open_by(std::string_view path, const char* lasting, FileRole role);
  void keep_whole_name(std::string_view name, const char* lasting);
  std::string_view whole_name() const;

  ShortString name_;
  FileRole role_ = FileRole::input;
  unsigned char current_ = 0;
  int descriptor_ = -1;
  bool is_open_ = false;
  bool owns_descriptor_ = true;  // false for standard input, which is the process's
  bool ended_ = false;  // the physical end or, under the native reading, a Ctrl-Z byte was met
  // Under the native reading always true. Under c_locale, whether an
  // END_MARK look-ahead is the end (true) or a byte 26 of the file (false).
  bool mark_is_end_ = true;
  // The reading: whether a byte 26 ends the file, the blanks, the bytes that
  // end a value (the blanks and, natively, byte 26), and the latter's
  // members below 33 as one bit each for the fast paths.
  bool end_mark_ends_ = true;
  CharSet blanks_ = BLANKS;
  CharSet value_ends_ = CharSet(BLANKS).insert(END_MARK);
  CharSet blank_stops_ = BLANKS.complement().insert(END_MARK);  // stops_of(blanks_)
  std::uint64_t value_end_bits_ = detail::BLANK_BITS | (std::uint64_t{1} << END_MARK);
  bool size_is_end_ = false;  // reading ends at size_ (platform::OpenedFile::size_is_end)
  std::int64_t size_ = 0;
  // The bytes of a file of at most detail::READER_OWN_BYTES bytes.
  alignas(64) unsigned char own_bytes_[detail::READER_OWN_BYTES] = {};
  std::unique_ptr<unsigned char[], detail::ReleaseMemory> buffer_;
  std::size_t position_ = 0;
  std::size_t limit_ = 0;
  // The typed reads' inline fast paths may run while position_ - FAST_BACK
  // is below fast_window_: the file is open, the layout lenient, the
  // look-ahead is the buffer's byte at position_ (reset_current did not
  // replace it), at least FAST_BACK bytes of the buffer lie before it (the
  // paths load the 16 bytes that end at a value's end) and at least
  // FAST_ROOM bytes from it on (a value of up to 16 digits each side of the
  // point, and its terminator). 0 when none of that may be assumed.
  static constexpr std::size_t FAST_BACK = 16;
  static constexpr std::size_t FAST_ROOM = 48;
  std::size_t fast_window_ = 0;
  Layout layout_ = Layout::lenient;
  std::size_t length_limit_ = DEFAULT_LENGTH_LIMIT;
  // Where buffered() stops: before the first Ctrl-Z of the buffer, or at its
  // end; looked for once per buffer, and only by buffered().
  std::size_t clean_end_ = 0;
  // The file offset of buffer_[0].
  std::uint64_t buffer_offset_ = 0;
  // Lines are counted up to the offset counted_: lines_ LF bytes before it,
  // the last of them just before line_start_. A file that reads at offsets
  // is counted only when a position is asked for, its dropped bytes read
  // again then; any other is counted as each buffer is dropped.
  bool reads_again_ = false;
  bool lines_known_ = true;
  std::uint64_t counted_ = 0;
  std::uint64_t lines_ = 0;
  std::uint64_t line_start_ = 0;
  // How many digits the last integer read had: the next one is guessed to
  // have as many, so finding its end waits on no arithmetic.
  std::uint8_t guessed_digits_ = 1;
  // Whether the last integer read inline had fewer digits than guessed.
  bool shorter_guess_missed_ = false;
  // The same for the digits after a real's point.
  std::uint8_t guessed_fraction_digits_ = 1;
  // The first byte of the value last read, and its position once counted.
  // A fast path only stores the value's index in the buffer, in
  // pending_value_; settle_value() turns it into value_offset_ before
  // anything reads that or the buffer moves on.
  static constexpr std::size_t NO_PENDING_VALUE = ~std::size_t{0};
  std::size_t pending_value_ = NO_PENDING_VALUE;
  std::uint64_t value_offset_ = 0;
  bool value_counted_ = true;
  Position value_position_;
  // The whole name the file was opened by, NUL-terminated, when it is longer
  // than name_ holds or the caller's lasts as long as the process (the
  // command line's); nullptr when name_ holds it. owned_name_ holds a copy.
  const char* whole_name_ = nullptr;
  std::size_t whole_name_size_ = 0;
  std::unique_ptr<char[], detail::ReleaseMemory> owned_name_;

  std::uint64_t look_ahead_offset() const;
  void count_to(std::uint64_t target);
  void count_range(std::uint64_t target);
  Position counted_position(std::uint64_t offset) const;
  void mark_value();
  void settle_value();
  // Typed reads: the steps they share.
  void start_value();
  void skip_blanks_before_value();
  using PieceSink = void (*)(void* context, std::string_view piece);
  std::uint64_t gather(const CharSet& stops, PieceSink sink, void* context);
  const unsigned char* fast_value_start();
  void take_fast_value(const unsigned char* start, const unsigned char* end);
  bool inline_paths_may_run() const;
  static const unsigned char* past_blanks(const unsigned char* look);
  const unsigned char* inline_value_start() const;
  template <bool NEGATIVE>
  static detail::InlineInteger inline_integer_at(const unsigned char* start, std::int64_t min, std::int64_t max,
                                                 std::uint8_t& guess, bool& shorter_missed);
  template <bool NEGATIVE>
  std::int64_t read_inline_integer(const unsigned char* start, std::int64_t min, std::int64_t max);
  int digit_run_at(const unsigned char* digits, std::uint8_t& guess, detail::DigitTail& tail);
  void take_inline_value(const unsigned char* start, const unsigned char* end, unsigned char after);
  void take_inline_value_at(std::size_t start, std::size_t end, unsigned char after);
  std::int64_t read_integer_in_buffer(std::int64_t min, std::int64_t max);
  std::size_t read_integers_in_buffer(std::span<std::int64_t> values, std::int64_t min, std::int64_t max);
  double read_real_in_buffer(double min, double max, int fraction_digits);
  std::string_view buffered_token();
  std::int64_t read_integer_generally(std::int64_t min, std::int64_t max);
  double read_real_generally(double min, double max, int fraction_digits);
  [[noreturn]] void value_fault(bool out_of_range, std::string_view wanted,
                                std::string_view found);
  [[noreturn]] void length_fault();
  CharSet permitted_of(const CharSet& allowed) const;
  [[noreturn]] void structure_fault(std::string_view wanted);
};

// The typed reads' fast paths, inline so that a checker's loop over values
// runs without a call: a value of at most 16 digits, after at most two
// blanks, wholly within the buffer and ended by a blank. Anything else (the
// strict layout, the buffer's last bytes, a longer value, an exponent, a
// fault) goes the out-of-line way, from where it started.

// Whether the inline fast paths may run (see fast_window_).
inline bool CheckFile::inline_paths_may_run() const { return position_ - FAST_BACK < fast_window_; }

// Where a value that may follow the look-ahead `look` starts: past at most
// two blanks.
inline const unsigned char* CheckFile::past_blanks(const unsigned char* look) {
  // After a value the look-ahead is the blank that ended it; a second
  // blank is rarer (a CR LF, spaces that line values up).
  if (detail::is_blank(*look)) [[likely]] {
    ++look;
    if (detail::is_blank(*look)) [[unlikely]] ++look;
  }
  return look;
}

// Where a value the inline fast paths may read starts: past at most two
// blanks; nullptr when they may not run.
inline const unsigned char* CheckFile::inline_value_start() const {
  return inline_paths_may_run() ? past_blanks(buffer_.get() + position_) : nullptr;
}

// Consumes a value a fast path read: it ran from `start` to `end`, the
// blank `after` that ends it, which becomes the look-ahead. Only the value's
// place in the buffer is kept: its offset, line and column are worked out
// when asked for.
inline void CheckFile::take_inline_value(const unsigned char* start, const unsigned char* end,
                                         unsigned char after) {
  take_inline_value_at(static_cast<std::size_t>(start - buffer_.get()), static_cast<std::size_t>(end - buffer_.get()),
                       after);
}

// The same with the value's start and end given as places in the buffer.
inline void CheckFile::take_inline_value_at(std::size_t start, std::size_t end, unsigned char after) {
  current_ = after;
  position_ = end;
  pending_value_ = start;
}

// The count of digits of a run is guessed to be the last run's, and the
// guess checked on the bytes that end where it ends: when it is right,
// where this value ends, and the next one starts, waits on no arithmetic.
// The count is exact when the run is 15 digits or shorter; 16 stands for
// 16 or more.
inline int CheckFile::digit_run_at(const unsigned char* digits, std::uint8_t& guess, detail::DigitTail& tail) {
  int count = guess;
  tail = detail::digit_tail(digits + count, count);
  if (!tail.digits || detail::is_digit(tail.after)) [[unlikely]] {
    count = detail::run_length(detail::digit_words_at(digits));
    if (count > 0) guess = static_cast<std::uint8_t>(count);
    tail = detail::digit_tail(digits + count, count);
  }
  return count;
}

[[gnu::always_inline]] inline std::int64_t CheckFile::read_integer(std::int64_t min, std::int64_t max) {
  if (inline_paths_may_run()) {
    std::size_t at = position_;
    const unsigned char* look = buffer_.get() + at;
    // The commonest case on its own, with constants alone: one blank, then
    // an integer guessed to have nine digits, as nine values in ten below
    // 10^9 (the commonest bound) have. Its first digit is tested alone, the
    // eight after it as one word, whose first non-digit says how many
    // digits a shorter one has: a miss costs one branch, and no recount.
    if (guessed_digits_ == 9 && detail::is_blank(*look)) [[likely]] {
      const unsigned char* start = look + 1;
      // Any byte but a digit wraps above 9.
      unsigned first = static_cast<unsigned>(*start) - '0';
      detail::DigitWord rest = detail::digit_word_at(start + 1);
      if (first <= 9) [[likely]] {
        if (rest.flags == 0) [[likely]] {
          const unsigned char* end = start + 9;
          unsigned char after = *end;
          auto value = static_cast<std::int64_t>(first * std::uint64_t{100000000} + detail::eight_digits_value(rest.values));
          if (detail::is_blank(after) && value >= min && value <= max) [[likely]] {
            shorter_guess_missed_ = false;
            take_inline_value_at(at + 1, at + 10, after);
            return value;
          }
        } else {
          int count = 1 + std::countr_zero(rest.flags) / 8;
          const unsigned char* end = start + count;
          unsigned char after = *end;
          // The first `count` bytes moved to the word's top, zeros coming
          // in below as leading zeros.
          auto value = static_cast<std::int64_t>(
              detail::eight_digits_value(detail::digit_values_at(start) << (8 * (8 - count))));
          if (detail::is_blank(after) && value >= min && value <= max) {
            // As inline_integer_at moves the guess: to a shorter count only
            // when the value before missed short too.
            bool missed = shorter_guess_missed_;
            guessed_digits_ = static_cast<std::uint8_t>(missed ? count : 9);
            shorter_guess_missed_ = !missed;
            take_inline_value_at(at + 1, at + 1 + static_cast<std::size_t>(count), after);
            return value;
          }
        }
      }
    }
    // Two copies, one for each sign, so that where the digits start waits
    // on no load of the sign.
    const unsigned char* start = past_blanks(look);
    if (*start != '-') [[likely]]
      return read_inline_integer<false>(start, min, max);
    return read_inline_integer<true>(start, min, max);
  }
  return read_integer_in_buffer(min, max);
}

template <bool NEGATIVE>
inline detail::InlineInteger CheckFile::inline_integer_at(const unsigned char* start, std::int64_t min,
                                                          std::int64_t max, std::uint8_t& guess,
                                                          bool& shorter_missed) {
  // The guess of digit_run_at, tested at once against the blank that must
  // end an integer.
  const unsigned char* digits = start + NEGATIVE;
  int count = guess;
  detail::DigitTail tail;
  if (count <= 9) [[likely]] {
    // The common case, a guess of nine digits or fewer, on its own: half
    // the work of the general tail below.
    const unsigned char* end = digits + count;
    detail::ShortRun run = detail::short_run_before(end, count);
    if (run.digits && detail::is_blank(*end)) [[likely]] {
      auto value = static_cast<std::int64_t>(run.value);
      if (NEGATIVE) value = -value;
      if (value < min || value > max) return {};
      shorter_missed = false;
      return {value, end, true};
    }
  } else {
    tail = detail::digit_tail(digits + count, count);
  }
  if (count <= 9 || !(tail.digits && detail::is_blank(tail.after))) [[unlikely]] {
    int found = detail::run_length(detail::digit_words_at(digits));
    // A run shorter than the guess moves it only when the one before it
    // missed short too: in values mostly of one length, the few shorter
    // ones leave the guess at the common length.
    if (found > count || (found > 0 && shorter_missed)) {
      guess = static_cast<std::uint8_t>(found);
      shorter_missed = false;
    } else {
      shorter_missed = found > 0;
    }
    count = found;
    tail = detail::digit_tail(digits + count, count);
  }
  if (count == 0 || !tail.digits || !detail::is_blank(tail.after)) return {};
  // At most 16 digits: below 10^16, so neither the value nor its negation
  // leaves 64 bits.
  auto value = static_cast<std::int64_t>(detail::tail_value(tail, count));
  if (NEGATIVE) value = -value;
  if (value < min || value > max) return {};
  return {value, digits + count, true};
}

template <bool NEGATIVE>
inline std::int64_t CheckFile::read_inline_integer(const unsigned char* start, std::int64_t min,
                                                   std::int64_t max) {
  const detail::InlineInteger read =
      inline_integer_at<NEGATIVE>(start, min, max, guessed_digits_, shorter_guess_missed_);
  if (read.taken) [[likely]] {
    take_inline_value(start, read.end, *read.end);
    return read.value;
  }
  return read_integer_in_buffer(min, max);
}

inline double CheckFile::read_real(double min, double max, int fraction_digits) {
  // A plain decimal of at most 16 digits making an integer of at most 2^53:
  // that integer and the power of ten it is divided by are both doubles
  // exactly, and one division rounds once, so correctly.
  if (const unsigned char* start = inline_value_start()) {
    const unsigned char* digits = start + (*start == '-');
    // The common case first: up to 7 digits, a point and as many digits as
    // the last real had after it, 8 to 15 in all: below 2^53.
    int guessed_fraction = guessed_fraction_digits_;
    if (fraction_digits == ANY_FRACTION_DIGITS || fraction_digits == guessed_fraction) [[likely]] {
      detail::PlainDecimal decimal = detail::plain_decimal_at(digits, guessed_fraction);
      if (decimal.plain) [[likely]] {
        double value = static_cast<double>(decimal.mantissa) / detail::EXACT_POWERS_OF_TEN[guessed_fraction];
        value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) |
                                      (static_cast<std::uint64_t>(digits != start) << 63));
        if (value >= min && value <= max) {
          take_inline_value(start, decimal.end, *decimal.end);
          return value;
        }
      }
    }
    detail::DigitTail integer;
    int integer_count = digit_run_at(digits, guessed_digits_, integer);
    const unsigned char* end = digits + integer_count;
    detail::DigitTail fraction{0, 0, integer.after, true};
    int fraction_count = 0;
    bool point = integer.after == '.';
    if (point) {
      fraction_count = digit_run_at(end + 1, guessed_fraction_digits_, fraction);
      end += 1 + fraction_count;
    }
    int count = integer_count + fraction_count;
    if (count > 0 && count <= 16 && integer.digits && fraction.digits && detail::is_blank(fraction.after) &&
        (fraction_digits == ANY_FRACTION_DIGITS ||
         (integer_count > 0 && (fraction_digits == 0 ? !point : fraction_count == fraction_digits)))) {
      std::uint64_t mantissa = detail::tail_value(integer, integer_count) * detail::POWERS_OF_TEN[fraction_count] +
                               detail::tail_value(fraction, fraction_count);
      if (mantissa <= detail::EXACT_INTEGER_LIMIT) {
        double value = static_cast<double>(mantissa) / detail::EXACT_POWERS_OF_TEN[fraction_count];
        // The sign bit set without a branch: a sign that comes and goes
        // from value to value would miss half the time.
        value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) |
                                      (static_cast<std::uint64_t>(digits != start) << 63));
        if (value >= min && value <= max) {
          take_inline_value(start, end, fraction.after);
          return value;
        }
      }
    }
  }
  return read_real_in_buffer(min, max, fraction_digits);
}

/// The size in bytes of the file `path`, opened read-only on its own for
/// the purpose. Ends the run with `fail` when the file cannot be opened.
std::int64_t file_size_of(std::string_view path);

/// The test's input file; opened by start_up, closed by finish.
extern CheckFile input_file;

/// The tested program's output file; opened by start_up, closed by finish.
extern CheckFile output_file;

/// The answer file; opened by start_up, closed by finish.
extern CheckFile answer_file;

/// When set, reading at the end returns END_MARK instead of ending the run
/// with `fail`. Off by default.
extern bool allow_read_past_end;

}  // namespace checker
