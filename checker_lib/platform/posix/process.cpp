#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "system_call.h"

namespace checker::platform {

void prepare_process() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // open() returns the lowest free descriptor, which is this one.
    int opened = retry_on_interrupt([&] { return open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY); });
    if (opened != -1 && opened != descriptor) close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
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
