#pragma once

#include <cstdint>
#include <string_view>

#include "fixed_text.h"
#include "report/byte_sink.h"

namespace checker::detail {

/// The colours the console shows, by their number in the checker's own
/// 16-colour palette: 0 to 7 are black, blue, green, cyan, red, magenta,
/// brown and grey, and 8 to 15 the light kin of each. Only these five are used.
enum class PaletteColour : std::uint8_t {
  light_grey = 7,
  light_green = 10,
  light_cyan = 11,
  light_red = 12,
  yellow = 14,
};

/// What the console can show.
struct ConsoleTraits {
  bool is_terminal = false;  ///< the console is a terminal: the bell sounds there
  bool colour = false;       ///< ANSI colour codes are written
  bool utf8 = false;         ///< code page 866 text is converted to UTF-8
};

/// The console's traits from the process's surroundings: a terminal on
/// standard error; colour there unless NO_COLOR is set and non-empty or TERM
/// is "dumb"; UTF-8 when CHECKER_CONSOLE_ENCODING is "utf-8" (or "utf8"),
/// code page 866 when it is "cp866", and otherwise when the locale's
/// character set is UTF-8 by the first of LC_ALL, LC_CTYPE and LANG that is
/// set and non-empty. No locale is loaded. Nothing fails.
ConsoleTraits console_traits_of_process();

/// True when the locale name `locale` (language_TERRITORY.CODESET@modifier)
/// names the UTF-8 character set; case and the hyphen do not matter.
bool locale_is_utf8(std::string_view locale);

/// The console a verdict is shown on. Every byte goes to its sink, gathered
/// until flush() (or a bell) so that a verdict's line leaves in one write. A
/// checker's console decides what it can do when it is first written to, so
/// a run that never writes there never asks.
class Console {
 public:
  /// A console on standard error with plain traits: no colour, no bell,
  /// code page 866 bytes; in-process tests and harnesses see these.
  Console() = default;

  /// Makes the console take its traits from the process's surroundings
  /// (console_traits_of_process) when it is first written to.
  void decide_when_written() { decided_ = false; }

  /// A console on `sink` with the given traits; for tests and harnesses.
  Console(ByteSink& sink, const ConsoleTraits& traits) : sink_(&sink), traits_(traits), decided_(true) {}

  /// Uses `traits` instead of deciding.
  void set_traits(const ConsoleTraits& traits) {
    traits_ = traits;
    decided_ = true;
  }

  /// Sets the foreground colour for the text that follows; the background
  /// is never touched. Writes nothing when colour is off.
  void set_colour(PaletteColour colour);

  /// Writes code page 866 text, as UTF-8 where the console wants it.
  void write(std::string_view cp866_text);

  /// Sounds the failure tone: the bell on a terminal, then a 30 ms wait.
  void beep();

  /// Gives the terminal its default foreground back, if a colour was set.
  void restore_colour();

  /// Hands what the calls above gathered to the sink; a failed write is
  /// not reported, as the console is the last place anything could be.
  void flush();

 private:
  const ConsoleTraits& traits();
  // Gathers `bytes`, handing the earlier ones on first when they would not
  // fit, and `bytes` themselves when they are larger than the room.
  void put(std::string_view bytes);

  // A whole line: a description and a comment of 255 bytes each, 3 UTF-8
  // bytes a byte at most, and three colour codes.
  static constexpr std::size_t GATHERED_CAPACITY = 2048;
  FixedText<GATHERED_CAPACITY> gathered_;

  ByteSink* sink_ = &standard_error_sink();
  ConsoleTraits traits_;
  bool decided_ = true;
  bool colour_set_ = false;
};

/// The ANSI SGR foreground parameter for the checker's palette colour 0 to 15.
int ansi_foreground(std::uint8_t palette_colour);

}  // namespace checker::detail
