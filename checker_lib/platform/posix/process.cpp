#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "system_call.h"

namespace checker::platform {

bool prepare_process() {
  // One poll() tells which of the three are closed (POLLNVAL) without
  // waiting, where asking each for its flags takes three calls; should it
  // fail, each is asked.
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  bool polled = retry_on_interrupt([&] { return poll(standard, 3, 0); }) != -1;
  bool input_closed = false;
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    bool closed = polled ? (standard[descriptor].revents & POLLNVAL) != 0
                         : fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
    if (!closed) continue;
    if (descriptor == 0) input_closed = true;
    // open() returns the lowest free descriptor, which is this one.
    int opened = retry_on_interrupt([&] { return open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY); });
    if (opened != -1 && opened != descriptor) close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  return input_closed;
}

std::string_view environment_variable(const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? value : "";
}

void end_process(int code) {
  // A checker may have printed through the C library; _exit would drop it.
  std::fflush(nullptr);
  _exit(code & 0xFF);
}

bool is_directory_separator(char byte) { return byte == '/' || byte == '\\'; }

}  // namespace checker::platform
