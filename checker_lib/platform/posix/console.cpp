#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform.h"
#include "system_call.h"

namespace checker::platform {

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

bool write_console(std::string_view bytes) { return write_all(STDERR_FILENO, bytes); }

namespace {

// Where write_standard_output writes: descriptor 1, or the copy of it that
// keep_standard_output_for_score made.
int score_output = STDOUT_FILENO;

}  // namespace

bool write_standard_output(std::string_view bytes) { return write_all(score_output, bytes); }

bool keep_standard_output_for_score(int& error) {
  // Above the three standard descriptors, and closed in any program the
  // checker starts.
  int kept = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (kept == -1) {
    error = errno;
    return false;
  }
  if (retry_on_interrupt([] { return dup2(STDERR_FILENO, STDOUT_FILENO); }) == -1) {
    error = errno;
    close(kept);
    return false;
  }
  score_output = kept;
  error = 0;
  return true;
}

void sleep_milliseconds(unsigned milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the unslept time back in `remaining`, so the retry sleeps only
  // the rest.
  retry_on_interrupt([&] { return nanosleep(&remaining, &remaining); });
}

}  // namespace checker::platform
