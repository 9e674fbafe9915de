#include <string>

#include "console_capture.h"
#include "platform.h"

namespace checker::platform {

namespace {

std::string& capture() {
  static std::string bytes;
  return bytes;
}

}  // namespace

std::string_view fuzz::captured_console() { return capture(); }

void fuzz::clear_captured_console() { capture().clear(); }

// Plain bytes: the harness chooses other traits itself when it wants them.
ConsoleTraits probe_console() { return {}; }

void write_console(std::string_view bytes) { capture().append(bytes); }

void sleep_milliseconds(unsigned) {}

}  // namespace checker::platform
