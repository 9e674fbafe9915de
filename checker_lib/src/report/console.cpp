/*
 * Turns a verdict's text and colours into bytes for standard error. Text passes through
 * Console::write, which converts it to UTF-8 if the traits ask for that, and then through put,
 * which gathers it until flush hands it to the sink. The traits are worked out at most once, by
 * the first call that needs them, from the environment and the terminal state. Bytes still
 * gathered reach the sink only through flush, so a caller ends its output with one.
 */
#include "report/console.h"

#include "checker/encoding.h"
#include "fixed_text.h"
#include "platform.h"

namespace checker::detail {

namespace {

class PlatformStream final : public ByteSink {
 public:
  explicit PlatformStream(bool (*write)(std::string_view)) : write_(write) {}
  bool write(std::string_view bytes) override { return write_(bytes); }

 private:
  bool (*write_)(std::string_view);
};

char ascii_lower(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

bool names_utf8(std::string_view codeset) {
  return equal_ignoring_case(codeset, "utf-8") || equal_ignoring_case(codeset, "utf8");
}

// A forced value other than the UTF-8 and cp866 names is ignored, and the locale variables decide.
bool console_wants_utf8() {
  std::string_view forced = platform::environment_variable("CHECKER_CONSOLE_ENCODING");
  if (names_utf8(forced)) return true;
  if (equal_ignoring_case(forced, "cp866")) return false;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string_view locale = platform::environment_variable(name);
    // The first non-empty variable settles it even when it names no codeset: LC_ALL=C with
    // LANG=en_US.UTF-8 gives code page 866.
    if (!locale.empty()) return locale_is_utf8(locale);
  }
  return false;
}

}  // namespace

ByteSink& standard_error_sink() {
  // Built on first use, so a Console constructed during static initialization already finds its
  // sink.
  static PlatformStream sink(platform::write_console);
  return sink;
}

ByteSink& standard_output_sink() {
  static PlatformStream sink(platform::write_standard_output);
  return sink;
}

bool locale_is_utf8(std::string_view locale) {
  std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = locale.substr(dot + 1);
  // Without an '@', find gives npos and substr keeps the whole rest; "de_DE.UTF-8@euro" is cut to
  // "UTF-8".
  return names_utf8(codeset.substr(0, codeset.find('@')));
}

ConsoleTraits console_traits_of_process() {
  ConsoleTraits traits;
  traits.is_terminal = platform::standard_error_is_terminal();
  bool no_colour = !platform::environment_variable("NO_COLOR").empty();
  bool dumb = platform::environment_variable("TERM") == "dumb";
  traits.colour = traits.is_terminal && !no_colour && !dumb;
  traits.utf8 = console_wants_utf8();
  return traits;
}

int ansi_foreground(std::uint8_t palette_colour) {
  // The checker's palette orders red and blue the other way round from ANSI.
  static constexpr int ANSI_OF_PALETTE[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int base = ANSI_OF_PALETTE[palette_colour & 7];
  // Bit 3 marks the light kin: 12 has base 1 and gives 91, while 7 gives 37.
  return (palette_colour & 8) ? 90 + base : 30 + base;
}

const ConsoleTraits& Console::traits() {
  if (!decided_) set_traits(console_traits_of_process());
  return traits_;
}

void Console::set_colour(PaletteColour colour) {
  if (!traits().colour) return;
  FixedText<8> sequence;
  sequence.append("\x1b[").append_decimal(ansi_foreground(static_cast<std::uint8_t>(colour))).append("m");
  put(sequence.view());
  colour_set_ = true;
}

void Console::write(std::string_view cp866_text) {
  if (!traits().utf8) {
    put(cp866_text);
    return;
  }
  // Converted a piece at a time: a code page 866 byte takes at most 3 UTF-8 bytes.
  constexpr std::size_t PIECE = 256;
  // Each source byte is one character, so a cut between pieces never splits one.
  FixedText<PIECE * 3> utf8;
  for (std::size_t start = 0; start < cp866_text.size(); start += PIECE) {
    utf8.clear();
    append_cp866_as_utf8(cp866_text.substr(start, PIECE), utf8);
    put(utf8.view());
  }
}

void Console::beep() {
  if (!traits().is_terminal) return;
  // What comes before the tone is shown before the wait.
  put("\a");
  flush();
  platform::sleep_milliseconds(30);
}

void Console::restore_colour() {
  if (!colour_set_) return;
  put("\x1b[39m");
  colour_set_ = false;
}

void Console::put(std::string_view bytes) {
  // Earlier bytes leave first to keep the order: with 2000 gathered, 100 more would make 2100,
  // over 2048.
  if (gathered_.view().size() + bytes.size() > GATHERED_CAPACITY) flush();
  if (bytes.size() > GATHERED_CAPACITY) {
    sink_->write(bytes);
    return;
  }
  gathered_.append(bytes);
}

void Console::flush() {
  if (gathered_.view().empty()) return;
  sink_->write(gathered_.view());
  gathered_.clear();
}

}  // namespace checker::detail
