#include "console.h"

#include "checker/encoding.h"
#include "fixed_text.h"

namespace checker::detail {

Console console;

int ansi_foreground(std::uint8_t palette_colour) {
  // The PC palette orders red and blue the other way round from ANSI.
  static constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int base = ANSI_OF_PC[palette_colour & 7];
  return (palette_colour & 8) ? 90 + base : 30 + base;
}

void Console::decide() { traits_ = platform::probe_console(); }

void Console::set_colour(std::uint8_t palette_colour) {
  if (!traits_.colour) return;
  FixedText<8> sequence;
  sequence.append("\x1b[").append_decimal(ansi_foreground(palette_colour)).append("m");
  platform::write_console(sequence.view());
  colour_set_ = true;
}

void Console::write(std::string_view cp866_text) {
  if (!traits_.utf8) {
    platform::write_console(cp866_text);
    return;
  }
  // Converted a piece at a time: a code page 866 byte takes at most 3 UTF-8 bytes.
  constexpr std::size_t PIECE = 256;
  FixedText<PIECE * 3> utf8;
  for (std::size_t start = 0; start < cp866_text.size(); start += PIECE) {
    utf8.clear();
    append_cp866_as_utf8(cp866_text.substr(start, PIECE), utf8);
    platform::write_console(utf8.view());
  }
}

void Console::beep() {
  if (!traits_.is_terminal) return;
  platform::write_console("\a");
  platform::sleep_milliseconds(30);
}

void Console::restore_colour() {
  if (!colour_set_) return;
  platform::write_console("\x1b[39m");
  colour_set_ = false;
}

}  // namespace checker::detail
