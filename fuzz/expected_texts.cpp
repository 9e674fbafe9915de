/*
 * Converts text between UTF-8 and code page 866 and builds the exact bytes a verdict puts on the
 * console. The description starts as UTF-8 and the comment as code page 866, so each is converted
 * only when the look asks for the other encoding. The functions share no state, and a character or
 * colour outside the tables aborts the run.
 */
#include "expected_texts.h"

#include <algorithm>
#include <cstdlib>

namespace checker::fuzzing {

namespace {

// Code page 866 puts А..Я at 0x80, а..п at 0xA0, р..я at 0xE0, Ё and ё at
// 0xF0 and 0xF1.
unsigned char cp866_of_letter(char32_t letter) {
  if (letter >= U'А' && letter <= U'Я') return static_cast<unsigned char>(0x80 + (letter - U'А'));
  // Unicode keeps the lowercase letters together, but code page 866 splits them: п (U+043F) gives
  // 0xAF, while р (U+0440) jumps to 0xE0.
  if (letter >= U'а' && letter <= U'п') return static_cast<unsigned char>(0xA0 + (letter - U'а'));
  if (letter >= U'р' && letter <= U'я') return static_cast<unsigned char>(0xE0 + (letter - U'р'));
  if (letter == U'Ё') return 0xF0;
  if (letter == U'ё') return 0xF1;
  std::abort();
}

char32_t letter_of_cp866(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return U'А' + (byte - 0x80);
  if (byte >= 0xA0 && byte <= 0xAF) return U'а' + (byte - 0xA0);
  if (byte >= 0xE0 && byte <= 0xEF) return U'р' + (byte - 0xE0);
  if (byte == 0xF0) return U'Ё';
  if (byte == 0xF1) return U'ё';
  std::abort();
}

// The ANSI foreground parameter of the checker's palette colours it uses.
int ansi_of(int palette_colour) {
  // The palette and ANSI swap the bits for red and blue: 12 (8 + 4) becomes 91 (90 + 1).
  switch (palette_colour) {
    case 7: return 37;
    case 10: return 92;
    case 11: return 96;
    case 12: return 91;
    case 14: return 93;
  }
  std::abort();
}

std::string colour_code(const ConsoleLook& look, int palette_colour) {
  if (!look.colour) return "";
  return "\x1b[" + std::to_string(ansi_of(palette_colour)) + "m";
}

}  // namespace

std::string cp866(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Every Russian letter takes two bytes in UTF-8.
    if ((lead & 0xE0) != 0xC0 || i + 1 >= utf8.size()) std::abort();
    // For П, the bytes D0 9F give 0x10 << 6 | 0x1F = 0x41F, which becomes 0x8F.
    char32_t letter = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
    bytes.push_back(static_cast<char>(cp866_of_letter(letter)));
    i += 2;
  }
  return bytes;
}

std::string utf8_of_cp866(std::string_view cp866_bytes) {
  std::string utf8;
  for (char byte : cp866_bytes) {
    auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      utf8.push_back(byte);
      continue;
    }
    char32_t letter = letter_of_cp866(value);
    utf8.push_back(static_cast<char>(0xC0 | (letter >> 6)));
    utf8.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
  }
  return utf8;
}

std::string first_255(std::string bytes) {
  if (bytes.size() > 255) bytes.resize(255);
  return bytes;
}

std::string console_bytes(const ConsoleLook& look, int colour, std::string_view description,
                          bool failure, std::string_view comment) {
  // The cut counts code page 866 bytes, before any conversion, so it never splits a letter and the
  // UTF-8 form may exceed 255 bytes.
  std::string line = first_255(" " + std::string(comment) + " " + "\r\n");
  std::string bytes = colour_code(look, colour);
  bytes += look.utf8 ? std::string(description) : cp866(description);
  if (failure && look.terminal) bytes += "\a";
  bytes += colour_code(look, 7);
  // The colour is reset before the line break, which the cut may have taken.
  std::size_t break_at = std::min(line.size(), comment.size() + 2);
  std::string text = line.substr(0, break_at);
  bytes += look.utf8 ? utf8_of_cp866(text) : text;
  if (look.colour) bytes += "\x1b[39m";
  // With a comment of 252 bytes the line loses its "\n" and only "\r" is left here; from 253 bytes
  // on, nothing is.
  bytes += line.substr(break_at);
  return bytes;
}

}  // namespace checker::fuzzing
