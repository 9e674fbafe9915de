#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.h"

namespace checker::platform {

namespace {

bool environment_is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Asks the judge's locale for its character set, then goes back to the C
// locale, so that no <cctype> call in a checker classifies bytes by the
// judge's locale and a verdict never depends on it.
bool locale_is_utf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  bool utf8 = codeset != nullptr &&
              (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

ConsoleTraits probe_console() {
  ConsoleTraits traits;
  traits.is_terminal = isatty(STDERR_FILENO) == 1;
  const char* term = std::getenv("TERM");
  bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
  traits.colour = traits.is_terminal && !environment_is_set("NO_COLOR") && !dumb;
  traits.utf8 = locale_is_utf8();
  return traits;
}

void write_console(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(STDERR_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void sleep_milliseconds(unsigned milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
  }
}

}  // namespace checker::platform
