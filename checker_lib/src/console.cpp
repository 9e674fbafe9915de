#include "console.h"

#include <string>

#include "checker/encoding.h"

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
  platform::write_console("\x1b[" + std::to_string(ansi_foreground(palette_colour)) + "m");
  colour_set_ = true;
}

void Console::write(std::string_view cp866_text) {
  if (!traits_.utf8) {
    platform::write_console(cp866_text);
    return;
  }
  std::string utf8;
  utf8.reserve(cp866_text.size() * 3);
  append_cp866_as_utf8(cp866_text, utf8);
  platform::write_console(utf8);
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
