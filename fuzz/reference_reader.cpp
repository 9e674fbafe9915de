/*
 * Models a reader as a cursor over bytes held in memory: current_ is the byte on offer and next_
 * the offset behind it. Bytes enter current_ through load_next, where read errors and both kinds
 * of file end are decided, and the token, line and blank readers move on through next_char. A
 * problem leaves as a thrown ReferenceVerdict, so no caller checks a status. open must come first,
 * since it sets the name and role the failures use.
 */
#include "reference_reader.h"

#include "expected_texts.h"

namespace checker::fuzzing {

void ReferenceReader::open(const std::string& path, Role role, const ReferenceFile& file) {
  path_ = path;
  name_ = first_255(path);
  role_ = role;
  file_ = file;
  next_ = 0;
  if (!file.exists) {
    open_ = false;
    size_ = 0;
    if (role == output) fail_in_file(2, first_255(cp866(text::FILE_MISSING) + name_));
    reset_current(true);
    return;
  }
  open_ = true;
  if (file.size_fails) throw ReferenceVerdict{5, first_255(cp866(text::FILE_OPEN_ERROR) + path)};
  size_ = file.bytes.size();
  // The space is a placeholder: next_char consumes it, so loading the first byte passes the end
  // check even for an empty file.
  reset_current(false);
  next_char();
}

void ReferenceReader::fail_in_file(int code, const std::string& message) const {
  if (role_ == output) throw ReferenceVerdict{code, message};
  throw ReferenceVerdict{5, first_255(first_255(message + " (") + name_ + ")")};
}

void ReferenceReader::load_next() {
  // Tested before the end, so an error offset equal to the file's size fails instead of ending the
  // file.
  if (next_ == file_.error_offset) fail_in_file(5, cp866(text::READ_ERROR));
  if (next_ >= file_.bytes.size() || static_cast<unsigned char>(file_.bytes[next_]) == END) {
    current_ = END;
    return;
  }
  current_ = static_cast<unsigned char>(file_.bytes[next_]);
  ++next_;
}

unsigned char ReferenceReader::current_char() {
  if (at_end() && !allow_) fail_in_file(5, cp866(text::READ_PAST_END));
  return current_;
}

unsigned char ReferenceReader::next_char() {
  unsigned char consumed = current_char();
  // Once closed, the same byte is returned on every call, which is why the skipping loops test
  // open_.
  if (open_) load_next();
  return consumed;
}

void ReferenceReader::skip_chars(const ByteSet& set) {
  while (!at_end() && set[current_]) {
    // A reader whose file is not open can never move past its look-ahead.
    if (!open_) return;
    next_char();
  }
}

std::string ReferenceReader::read_token(const ByteSet& before, const ByteSet& after) {
  skip_chars(before);
  std::string token;
  while (!at_end() && !after[current_]) {
    // 255 bytes pass; a 256th fails while still in the look-ahead.
    if (token.size() == 255) fail_in_file(2, cp866(text::LINE_TOO_LONG));
    token.push_back(static_cast<char>(next_char()));
  }
  return token;
}

void ReferenceReader::skip_line_end() {
  while (!at_end() && current_ != '\n' && current_ != '\r') {
    if (!open_) return;
    next_char();
  }
  if (!at_end() && current_ == '\r') next_char();
  if (!at_end() && current_ == '\n') next_char();
}

std::string ReferenceReader::read_line() {
  ByteSet line_ends;
  line_ends.set('\n').set('\r');
  std::string line = read_token(ByteSet{}, line_ends);
  skip_line_end();
  return line;
}

bool ReferenceReader::seek_end() {
  ByteSet blanks;
  blanks.set('\t').set('\n').set('\r').set(' ');
  skip_chars(blanks);
  return at_end();
}

}  // namespace checker::fuzzing
