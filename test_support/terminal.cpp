/*
 * Opens a raw pseudo-terminal pair and reads back from the master end what reaches the slave end.
 */
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace checker::testing {

Terminal::Terminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // A return here or below leaves ready_ false; the destructor closes whichever descriptors were
  // opened.
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* name = ptsname(master_);
  if (name == nullptr) return;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios settings;
  if (slave_ < 0 || tcgetattr(slave_, &settings) != 0) return;
  // Raw, so that LF is not turned into CR LF on the way.
  cfmakeraw(&settings);
  ready_ = tcsetattr(slave_, TCSANOW, &settings) == 0;
}

Terminal::~Terminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

std::string Terminal::drain(std::size_t expected) const {
  std::string bytes;
  pollfd ready_to_read{master_, POLLIN, 0};
  // The wait restarts after each read: up to 5000 ms while bytes are short of `expected`, then 50
  // ms.
  while (poll(&ready_to_read, 1, bytes.size() < expected ? 5000 : 50) > 0) {
    char buffer[4096];
    ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace checker::testing
