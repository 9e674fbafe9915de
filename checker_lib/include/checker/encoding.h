#pragma once

#include <string_view>

#include "checker/short_string.h"

namespace checker {

/// The Unicode code points of the code page 866 bytes 0x80 to 0xFF; bytes
/// below 0x80 are ASCII.
inline constexpr char32_t CP866_UPPER_HALF[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425,
    0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430,
    0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442,
    0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

namespace detail {

// Stands in for a character that code page 866 lacks; evaluated at compile
// time it is not a constant expression, so such a literal does not compile.
inline char no_such_character_in_code_page_866() { return '?'; }

}  // namespace detail

/// Appends to `out` the code page 866 bytes of the UTF-8 text `utf8`;
/// `missing()` gives the byte for a character that code page 866 lacks.
/// `Out` needs push_back(char); malformed UTF-8 reads as some other character.
template <typename Out, typename Missing>
constexpr void append_utf8_as_cp866(std::string_view utf8, Out& out, Missing missing) {
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    char byte = code_point < 0x80 ? static_cast<char>(code_point) : '\0';
    for (int k = 0; code_point >= 0x80 && k < 128; ++k)
      if (CP866_UPPER_HALF[k] == code_point) byte = static_cast<char>(0x80 + k);
    out.push_back(byte == '\0' && code_point != 0 ? missing() : byte);
    i += length;
  }
}

/// The code page 866 bytes of the UTF-8 text `utf8`, cut to 255 bytes.
/// Evaluated at compile time only: a literal with a character that code
/// page 866 lacks does not compile.
consteval ShortString cp866(std::string_view utf8) {
  ShortString result;
  append_utf8_as_cp866(utf8, result, detail::no_such_character_in_code_page_866);
  return result;
}

/// Appends to `out` the UTF-8 form of the code page 866 bytes `text`.
/// `Out` needs push_back(char); nothing fails.
template <typename Out>
void append_cp866_as_utf8(std::string_view text, Out& out) {
  for (char byte : text) {
    auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      out.push_back(byte);
      continue;
    }
    char32_t code_point = CP866_UPPER_HALF[value - 0x80];
    if (code_point < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace checker
