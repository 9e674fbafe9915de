/*
 * Converts comments between UTF-8 and code page 866. One strict decoder serves both directions:
 * its zero result marks a text as not UTF-8, which decides whether the bytes are copied or
 * converted. The bounded direction also escapes what the target cannot carry.
 */
#include "texts/comment_encoding.h"

#include "checker/encoding.h"
#include "checker/escape.h"

namespace checker::detail {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// The code page 866 byte of `code_point`, or 0 when it has none.
unsigned char cp866_byte(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (int k = 0; k < 128; ++k)
    if (CP866_UPPER_HALF[k] == code_point) return static_cast<unsigned char>(0x80 + k);
  // Zero is also the answer for U+0000, so the caller escapes a NUL like a character with no byte.
  return 0;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t i, char32_t& code_point) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char lead = byte(0);
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The shift leaves the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29
  // gives E9 (all hexadecimal).
  code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (byte(k) & 0x3F);
  }
  // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the two-byte minimum
  // of 0x80.
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < SMALLEST[length] || code_point > 0x10FFFF) return 0;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  return length;
}

bool is_utf8_beyond_ascii(std::string_view text) {
  bool beyond = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    std::size_t length = utf8_sequence_length(text, i, code_point);
    if (length == 0) return false;
    beyond = beyond || length > 1;
    i += length;
  }
  return beyond;
}

void append_comment_as_utf8(std::string_view comment, std::string& out) {
  char32_t ignored = 0;
  bool utf8 = true;
  for (std::size_t i = 0, length = 0; utf8 && i < comment.size(); i += length) {
    length = utf8_sequence_length(comment, i, ignored);
    utf8 = length > 0;
  }
  if (utf8) out += comment;
  else append_cp866_as_utf8(comment, out);
}

void append_comment_as_cp866(std::string_view comment, ShortString& out, std::size_t limit) {
  if (!is_utf8_beyond_ascii(comment)) {
    append_escaped(comment, out, limit);
    return;
  }
  std::size_t appended = 0;
  for (std::size_t i = 0; i < comment.size();) {
    char32_t code_point = 0;
    // The length cannot be 0 here, since the whole comment was checked above; otherwise the loop
    // would not advance.
    std::size_t length = utf8_sequence_length(comment, i, code_point);
    unsigned char byte = cp866_byte(code_point);
    bool raw = byte != 0 && !is_control_byte(byte);
    std::size_t size = raw ? 1 : 4 * length;
    // The subtraction cannot wrap, because appended never passes limit. A character is written
    // whole or not at all: an escaped two-byte one needs 8 bytes, so with 7 left the output ends
    // before it.
    if (limit - appended < size) return;
    appended += size;
    if (raw) {
      out.push_back(static_cast<char>(byte));
    } else {
      for (std::size_t k = 0; k < length; ++k) {
        auto value = static_cast<unsigned char>(comment[i + k]);
        out.push_back('\\');
        out.push_back('x');
        out.push_back(HEX[value >> 4]);
        out.push_back(HEX[value & 15]);
      }
    }
    i += length;
  }
}

}  // namespace checker::detail
