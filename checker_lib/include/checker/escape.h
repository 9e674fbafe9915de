#pragma once

#include <cstddef>
#include <string_view>

namespace checker {

/// True for the bytes a report never writes raw: 0x00 to 0x1F and 0x7F.
constexpr bool is_control_byte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

/// How many bytes the escaped form of `byte` takes: 4 for a control byte
/// (`\xHH`), 1 for any other.
constexpr std::size_t escaped_size(unsigned char byte) { return is_control_byte(byte) ? 4 : 1; }

/// Appends to `out` the bytes of `text`, each control byte written as the
/// four visible bytes `\x` and two upper-case hexadecimal digits (a tab as
/// `\x09`, ESC as `\x1B`), every other byte as it is: code page 866 letters,
/// UTF-8 sequences and the backslash itself stay unchanged. Stops before the
/// escaped form of a byte that would take `out` past `limit` bytes appended,
/// so an escape is never cut in two. Returns the count of bytes of `text`
/// taken. `Out` needs push_back(char); nothing fails.
template <typename Out>
constexpr std::size_t append_escaped(std::string_view text, Out& out,
                                     std::size_t limit = static_cast<std::size_t>(-1)) {
  constexpr char HEX[] = "0123456789ABCDEF";
  std::size_t appended = 0;
  std::size_t taken = 0;
  for (char byte : text) {
    auto value = static_cast<unsigned char>(byte);
    std::size_t size = escaped_size(value);
    if (limit - appended < size) break;
    if (size == 1) {
      out.push_back(byte);
    } else {
      out.push_back('\\');
      out.push_back('x');
      out.push_back(HEX[value >> 4]);
      out.push_back(HEX[value & 15]);
    }
    appended += size;
    ++taken;
  }
  return taken;
}

}  // namespace checker
