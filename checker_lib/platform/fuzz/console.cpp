#include <string>

#include "console_capture.h"
#include "platform.h"

namespace checker::platform {

namespace {

std::string& capture() {
  static std::string bytes;
  return bytes;
}

std::string& standard_output() {
  static std::string bytes;
  return bytes;
}

}  // namespace

std::string_view fuzz::captured_console() { return capture(); }

// Clearing also ends the validity of views handed out earlier, since they point into these
// strings.
void fuzz::clear_captured_console() {
  capture().clear();
  standard_output().clear();
}

std::string_view fuzz::captured_standard_output() { return standard_output(); }

// Plain bytes: the harness chooses other traits itself when it wants them.
bool standard_error_is_terminal() { return false; }

bool write_console(std::string_view bytes) {
  capture().append(bytes);
  return true;
}

bool write_standard_output(std::string_view bytes) {
  standard_output().append(bytes);
  return true;
}

// The captured standard output holds only what the library writes there.
bool keep_standard_output_for_score(int& error) {
  error = 0;
  return true;
}

void sleep_milliseconds(unsigned) {}

}  // namespace checker::platform
