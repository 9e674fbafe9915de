#pragma once

// Interactors: checkers whose check() talks with the tested program while
// it runs. The program's messages are read with the typed reads of a
// CheckFile (the same grammars, layouts, ranges, positions and messages);
// what the interactor says goes through a buffered writer that is flushed
// before every read that waits for the program. Link the `interactor`
// library (or one of its fixed-protocol builds) instead of `checker`: the
// library's own entry point wires the channels as the judge does, then
// calls check(). The input and answer files are input_file and answer_file
// as for any checker; the program's output is no file (output_file reads
// as empty).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "checker/char_set.h"
#include "checker/format.h"
#include "checker/check_file.h"
#include "checker/numbers.h"
#include "checker/position.h"
#include "checker/result_code.h"

namespace checker {

namespace detail {
struct ProgramAccess;
}

/// The most bytes an interactor takes in from a program while a write to
/// it waits (the program writes instead of reading): past it the program
/// is at fault. A constant; nothing fails.
inline constexpr std::size_t TAKE_IN_LIMIT = std::size_t{64} << 20;

/// The channel to one tested program: its messages to the interactor, read
/// as a CheckFile reads the output, and the interactor's messages to it.
/// Every fault of the program ends the run as the program's fault, never as
/// a judge error: a missing or malformed value is `wrong_format`, a value
/// out of range `wrong_answer`, the end of its output where a message was
/// due `wrong_format`, its input closed while the interactor writes
/// `wrong_answer`. A read never waits for more bytes than it needs: the
/// byte after a value (its blank or line end) ends it, and a line end is
/// consumed without waiting for what follows it.
class Program {
 public:
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reading the program's messages: each read is CheckFile's read of the
  // same name, with the same faults (see check_file.h).

  /// A signed 64-bit integer within [min, max]; a fault ends the run.
  std::int64_t read_integer(std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                            std::int64_t max = std::numeric_limits<std::int64_t>::max());
  /// An unsigned 64-bit integer within [min, max]; a fault ends the run.
  std::uint64_t read_unsigned(std::uint64_t min = 0,
                              std::uint64_t max = std::numeric_limits<std::uint64_t>::max());
  /// An integer of any length within [min, max] (empty: no bound), as its
  /// bytes; a fault ends the run, a bound that is no integer with `fail`.
  std::string read_big_integer(std::string_view min = {}, std::string_view max = {});
  /// A real within [min, max], correctly rounded; a fault ends the run.
  double read_real(double min = -std::numeric_limits<double>::max(),
                   double max = std::numeric_limits<double>::max(),
                   int fraction_digits = ANY_FRACTION_DIGITS);
  /// A word of min_length to max_length bytes, each in `allowed`; a fault ends the run.
  std::string read_word(std::size_t min_length = 1,
                        std::size_t max_length = std::numeric_limits<std::size_t>::max(),
                        const CharSet& allowed = ANY_BYTE);
  /// The rest of the line, without its end (consumed in the lenient
  /// layout); a fault ends the run.
  std::string read_whole_line(std::size_t min_length = 0,
                              std::size_t max_length = std::numeric_limits<std::size_t>::max(),
                              const CharSet& allowed = ANY_BYTE);
  /// One space (strict) or any spaces and tabs (lenient); a fault ends the run.
  void expect_space();
  /// A line end; lenient: after spaces and tabs, or the end. A fault ends the run.
  void expect_line_end();
  /// The end of the program's output (lenient: after blanks): waits until
  /// the program closes it. A fault ends the run.
  void expect_end();
  /// True when the program's output has ended; waits for its next byte.
  /// A read error ends the run with `fail`.
  bool at_end();
  /// The next byte, not consumed; waits for it. At the end the run ends
  /// with `wrong_format` (the program stopped where a message was due).
  unsigned char current_char();
  /// Consumes and returns the next byte; fails as current_char.
  unsigned char next_char();

  /// Sets the layout of the typed reads (lenient until set); cannot fail.
  void set_layout(Layout layout) { layout_ = layout; }
  /// The layout of the typed reads; cannot fail.
  Layout layout() const { return layout_; }
  /// Sets the longest value a typed read takes (0 counts as 1); cannot fail.
  void set_length_limit(std::size_t bytes) { length_limit_ = bytes == 0 ? 1 : bytes; }
  /// The longest value a typed read takes; cannot fail.
  std::size_t length_limit() const { return length_limit_; }
  /// Where the next byte to be read stands in the program's output; cannot fail.
  Position position();
  /// Where the value last read started; cannot fail.
  Position value_position();

  // Writing to the program: buffered, flushed before a read that waits and
  // at the end. A program that closed its input is at fault when a flush
  // finds it so.

  /// Appends `text` to what goes to the program; cannot fail but for memory.
  void write(std::string_view text) { pending_.append(text); }
  /// Appends `text` and a line end (LF); cannot fail but for memory.
  void write_line(std::string_view text = {}) {
    write(text);
    pending_.push_back('\n');
  }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(std::int64_t value) { format("{}", value); }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(int value) { format("{}", value); }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(std::uint64_t value) { format("{}", value); }
  /// Appends a real in the shortest form that reads back as the same
  /// double; cannot fail but for memory.
  void write(double value) { format("{}", value); }
  /// Appends the text `pattern` makes of `arguments` (checker::format's
  /// language); cannot fail but for memory.
  template <typename... Args>
  void format(fmt::format_string<Args...> pattern, Args&&... arguments) {
    fmt::format_to(std::back_inserter(pending_), pattern, std::forward<Args>(arguments)...);
  }
  /// Sends what is buffered. While the program does not read, what it
  /// writes is taken in (up to TAKE_IN_LIMIT); a program that closed its
  /// input, or writes past that bound instead of reading, ends the run as
  /// its fault; a system error ends it with `fail`.
  void flush();

  /// Ends the interaction with this program: what is buffered is dropped,
  /// both channels are closed, the program sees the end of its input.
  /// Nothing fails.
  void close();

  /// Ends the run with `code` and `message` as this program's fault, as
  /// CheckFile::finish does for the output.
  [[noreturn]] void finish(ResultCode code, std::string_view message);

  /// The program's index, from 0; cannot fail.
  std::size_t index() const { return index_; }
  /// The program's name in messages: "the program", or "program 1" when
  /// there are several; cannot fail.
  const std::string& name() const { return name_; }

 private:
  friend struct detail::ProgramAccess;
  Program() = default;

  // The program's output, read lazily: bytes are asked of the system only
  // when a read needs the next one.
  unsigned char peek();
  bool have_byte();
  void consume_one();
  bool fill(bool waits);
  void skip_blanks();
  void start_value();
  // The bytes up to the next of `stops`, or `enough` of them where fewer
  // decide the read (a word one byte over its longest is too long however
  // it goes on), so that no read waits for bytes it does not need.
  std::string gather(const CharSet& stops, std::size_t enough = std::numeric_limits<std::size_t>::max());
  [[noreturn]] void value_fault(bool out_of_range, std::string_view wanted, std::string_view found);
  [[noreturn]] void structure_fault(std::string_view wanted);
  [[noreturn]] void fault(ResultCode code, std::string_view message);
  std::uint64_t offset() const { return buffer_offset_ + position_; }

  std::size_t index_ = 0;
  std::string name_;
  int read_descriptor_ = -1;
  int write_descriptor_ = -1;
  bool await_writer_ = false;    // a named pipe: no end of file before its writer came
  bool ended_ = false;           // the program's output ended
  bool skip_line_feed_ = false;  // a CR ended a line: an LF right after it belongs to it
  std::vector<unsigned char> buffer_;
  std::size_t position_ = 0;
  std::uint64_t buffer_offset_ = 0;
  std::uint64_t line_ = 1;
  std::uint64_t line_start_ = 0;
  Position value_position_;
  Layout layout_ = Layout::lenient;
  // The blanks of the run's reading (see Reading); a byte 26 is an ordinary
  // byte under every protocol.
  CharSet blanks_ = BLANKS;
  std::size_t length_limit_ = DEFAULT_LENGTH_LIMIT;
  std::string pending_;
  std::size_t sent_ = 0;  // bytes of pending_ already written
};

/// How many programs the interactor talks with: one; under CMS
/// Communication as many as the manager was given pairs of pipes; under
/// CMS's Interactive controller the solution processes started so far.
/// Cannot fail.
std::size_t program_count();

/// Program `index` (from 0). Under CMS's Interactive controller,
/// program(program_count()) asks CMS for the next solution process; a
/// controller given none ends the run with `fail`. Any other index past
/// the last ends the run with `fail`.
Program& program(std::size_t index = 0);

/// What goes into the output file a judge's checker reads after the
/// interaction (ejudge's `<output file>`, the native call's): appended
/// here, written when the run ends, before the report; a file that cannot
/// be written then makes the verdict `fail`. Under the other judges it is
/// kept nowhere. Cannot fail here but for memory.
void write_checker_output(std::string_view text);

}  // namespace checker
