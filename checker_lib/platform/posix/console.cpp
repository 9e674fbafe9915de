/*
 * Standard error serves as the console here, and both writers carry on after short or interrupted
 * writes.
 */
#include <unistd.h>

#include <ctime>

#include "platform.h"
#include "system_call.h"

namespace checker::platform {

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

bool write_console(std::string_view bytes) { return write_all(STDERR_FILENO, bytes); }

bool write_standard_output(std::string_view bytes) { return write_all(STDOUT_FILENO, bytes); }

void sleep_milliseconds(unsigned milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the unslept time back in `remaining`, so the retry sleeps only
  // the rest.
  retry_on_interrupt([&] { return nanosleep(&remaining, &remaining); });
}

}  // namespace checker::platform
