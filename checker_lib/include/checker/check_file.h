#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "checker/char_set.h"
#include "checker/result_code.h"
#include "checker/short_string.h"

namespace checker {

namespace detail {
// The library's own view of a reader's insides; defined where the library
// needs it, not part of the interface.
struct CheckFileAccess;

// Releases memory the reader took from the C allocator, which reports a
// shortage by returning null instead of raising an exception.
struct ReleaseMemory {
  void operator()(void* block) const noexcept;
};
}  // namespace detail

/// Which of the three judged files a reader reads; it decides whose fault a
/// problem in the file is.
enum class FileRole : std::uint8_t {
  input = 0,   ///< the test's input file
  output = 1,  ///< the tested program's output file
  answer = 2,  ///< the answer file with the expected answer
};

/// The reader of one judged file: bytes one at a time with one byte of
/// look-ahead, runs of characters from a set, tokens and lines of at most
/// 255 bytes. No operation returns an error: each problem ends the run
/// through finish, as the tested program's fault for the output file and as
/// `fail` with the file's name in parentheses for the input and answer files.
/// The first Ctrl-Z byte ends the file; bytes are delivered raw.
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
  /// an empty one. An output file that does not exist or whose mode forbids
  /// reading ends the run with `wrong_format`, "Отсутствует файл " + name;
  /// any other failure to open it (no descriptor or memory free, an I/O
  /// error, a loop of links) is the checker's and ends the run with `fail`,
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
  bool at_end() const { return current_ == END_MARK; }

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

  void start_reading();
  void load();
  void advance();
  bool refill();

  ShortString name_;
  FileRole role_ = FileRole::input;
  unsigned char current_ = 0;
  int descriptor_ = -1;
  bool is_open_ = false;
  bool owns_descriptor_ = true;  // false for standard input, which is the process's
  bool ended_ = false;  // the physical end or a Ctrl-Z byte was met
  std::int64_t size_ = 0;
  std::unique_ptr<unsigned char[], detail::ReleaseMemory> buffer_;
  std::size_t position_ = 0;
  std::size_t limit_ = 0;
};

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
