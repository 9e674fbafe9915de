#pragma once

#include <cstdint>
#include <string_view>

#include "platform.h"

namespace checker::detail {

/// The 16 colours of the PC text palette, as their foreground values.
enum class PaletteColour : std::uint8_t {
  light_grey = 7,
  light_green = 10,
  light_cyan = 11,
  light_red = 12,
  yellow = 14,
};

/// The console the verdict is shown on. What it can do is decided once, at
/// start; every byte then goes through platform::write_console.
class Console {
 public:
  /// Decides colour, bell and encoding from the process's surroundings.
  void decide();

  /// Uses `traits` instead of deciding; for tests.
  void set_traits(const platform::ConsoleTraits& traits) { traits_ = traits; }

  /// Sets the foreground colour for the text that follows; the background
  /// is never touched. Writes nothing when colour is off.
  void set_colour(std::uint8_t palette_colour);

  /// Writes code page 866 text, as UTF-8 where the locale wants it.
  void write(std::string_view cp866_text);

  /// Sounds the failure tone: the bell on a terminal, then a 30 ms wait.
  void beep();

  /// Gives the terminal its default foreground back, if a colour was set.
  void restore_colour();

 private:
  platform::ConsoleTraits traits_;
  bool colour_set_ = false;
};

/// The process's console.
extern Console console;

/// The ANSI SGR foreground parameter for a PC palette colour 0 to 15.
int ansi_foreground(std::uint8_t palette_colour);

}  // namespace checker::detail
