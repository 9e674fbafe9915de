#pragma once

// A reader of one judged file written plainly from the reader's documented behaviour: one
// byte of look-ahead, the file ending at its physical end or at its first
// Ctrl-Z, every problem ending the run with a verdict. The fuzz harness
// runs it beside the library's reader and compares every answer.

#include <bitset>
#include <cstddef>
#include <string>

namespace checker::fuzzing {

/// A set of byte values.
using ByteSet = std::bitset<256>;

/// How a run ends when the reader meets a problem: the verdict code and
/// the comment (code page 866 bytes) that finish is called with.
struct ReferenceVerdict {
  int code;
  std::string comment;
};

/// What the reader is given to read: the file's bytes and its faults.
struct ReferenceFile {
  bool exists = true;
  std::string bytes;
  std::size_t error_offset = std::string::npos;  ///< reading the byte here fails
  bool size_fails = false;
};

/// The reference reader. Every operation that ends the run throws
/// ReferenceVerdict.
class ReferenceReader {
 public:
  /// The roles, as in the library.
  enum Role { input = 0, output = 1, answer = 2 };

  /// A reader that reads as `allow_read_past_end` tells it, whose value may
  /// change; nothing fails.
  explicit ReferenceReader(const bool& allow_read_past_end) : allow_(allow_read_past_end) {}

  /// Opens `file` under the name `path` in `role`; ends the run on a missing
  /// output file, a size that cannot be taken and a read error.
  void open(const std::string& path, Role role, const ReferenceFile& file);
  /// Stops reading the file; the look-ahead stays as it is. Nothing fails.
  void close() { open_ = false; }

  /// True when the look-ahead is the end mark; nothing fails.
  bool at_end() const { return current_ == END; }
  /// True while the file is open; nothing fails.
  bool is_open() const { return open_; }
  /// The look-ahead; at the end, unless reading past it is allowed, the run ends.
  unsigned char current_char();
  /// Consumes the look-ahead and loads the next byte; ends the run at the
  /// end, as current_char does, and on a read error.
  unsigned char next_char();
  /// Puts the end mark or a space into the look-ahead; nothing fails.
  void reset_current(bool at_end) { current_ = at_end ? END : ' '; }
  /// Consumes bytes while the look-ahead is in `set`; ends the run on a read error.
  void skip_chars(const ByteSet& set);
  /// Skips `before`, then reads up to a byte of `after`; ends the run on a
  /// token over 255 bytes or a read error.
  std::string read_token(const ByteSet& before, const ByteSet& after);
  /// Consumes the rest of the line and its end; ends the run on a read error.
  void skip_line_end();
  /// Reads the rest of the line without its end; ends the run as read_token does.
  std::string read_line();
  /// Skips blanks; true when nothing else was left. Ends the run on a read error.
  bool seek_end();

  /// The name the reader reports: the first 255 bytes of the path. Nothing fails.
  const std::string& name() const { return name_; }
  /// The size measured at open; 0 when the file is missing. Nothing fails.
  std::size_t size() const { return size_; }

 private:
  static constexpr unsigned char END = 26;

  [[noreturn]] void fail_in_file(int code, const std::string& message) const;
  void load_next();

  const bool& allow_;
  std::string path_;
  std::string name_;
  Role role_ = input;
  ReferenceFile file_;
  std::size_t next_ = 0;  // the offset of the byte after the look-ahead
  unsigned char current_ = 0;
  bool open_ = false;
  std::size_t size_ = 0;
};

}  // namespace checker::fuzzing
