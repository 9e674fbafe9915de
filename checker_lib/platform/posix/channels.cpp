// The channels between an interactor and the programs it talks with.

#include "channels.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "system_call.h"

namespace checker::platform {

// Wraps the POSIX calls an interaction needs on pipes and files, restarting most of them when a
// signal interrupts. Failures come back as an error number, either in `error` or negated in the
// count. An interactor can make its write end nonblocking, write until -EAGAIN, then sleep in
// wait_for_channel until there is room or something to read. The assertion stops the build where
// the header's literal numbers differ from the system's.
static_assert(EAGAIN == WOULD_WAIT && EPIPE == READER_GONE);

namespace {

bool clear_nonblocking(int descriptor) {
  int flags = fcntl(descriptor, F_GETFL);
  return flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

}  // namespace

bool set_nonblocking(int descriptor, int& error) {
  // F_SETFL replaces all the status flags, so the current ones are read first and kept.
  int flags = fcntl(descriptor, F_GETFL);
  if (flags == -1 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == -1) {
    error = errno;
    return false;
  }
  error = 0;
  return true;
}

std::int64_t read_available(int descriptor, unsigned char* buffer, std::size_t capacity) {
  ssize_t count = retry_on_interrupt([&] { return read(descriptor, buffer, capacity); });
  if (count >= 0) return count;
  // Both names for "would wait" become -EAGAIN, so a caller needs to compare with WOULD_WAIT only.
  return errno == EWOULDBLOCK ? -EAGAIN : -static_cast<std::int64_t>(errno);
}

std::int64_t write_available(int descriptor, const void* bytes, std::size_t size) {
  ssize_t written = retry_on_interrupt([&] { return write(descriptor, bytes, size); });
  if (written >= 0) return written;
  return errno == EWOULDBLOCK ? -EAGAIN : -static_cast<std::int64_t>(errno);
}

ChannelState wait_for_channel(int write_descriptor, int read_descriptor) {
  pollfd watched[2] = {{write_descriptor, POLLOUT, 0}, {read_descriptor, POLLIN, 0}};
  // Without a read descriptor only the first entry is polled, and `readable` stays false.
  nfds_t count = read_descriptor >= 0 ? 2 : 1;
  ChannelState state;
  if (retry_on_interrupt([&] { return poll(watched, count, -1); }) == -1) {
    state.error = errno;
    return state;
  }
  // Error and hang-up count as ready too: the next write then returns the reason, such as -EPIPE,
  // where waiting on for POLLOUT alone could loop.
  state.writable = (watched[0].revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0;
  state.readable = count == 2 && (watched[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  return state;
}

bool wait_readable(int descriptor, int& error) {
  pollfd watched{descriptor, POLLIN, 0};
  if (retry_on_interrupt([&] { return poll(&watched, 1, -1); }) == -1) {
    error = errno;
    return false;
  }
  error = 0;
  return true;
}

int open_pipe_for_reading(const char* path, int& error) {
  // O_NONBLOCK lets the open return before a writer exists; it is cleared next so that later reads
  // wait.
  int descriptor = retry_on_interrupt([&] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (descriptor == -1 || !clear_nonblocking(descriptor)) {
    // Saved before close, which may overwrite errno.
    error = errno;
    if (descriptor != -1) close(descriptor);
    return -1;
  }
  error = 0;
  return descriptor;
}

int open_pipe_for_writing(const char* path, int& error) {
  int descriptor = retry_on_interrupt([&] { return open(path, O_WRONLY | O_CLOEXEC); });
  error = descriptor == -1 ? errno : 0;
  return descriptor;
}

void detach_descriptor(int descriptor) {
  if (descriptor < 0) return;
  if (descriptor > 2) {
    close(descriptor);
    return;
  }
  int null_device = retry_on_interrupt([&] { return open("/dev/null", O_RDWR | O_CLOEXEC); });
  if (null_device == -1) {
    close(descriptor);
    return;
  }
  // The copy made by dup2 does not inherit O_CLOEXEC, so the standard descriptor stays open across
  // an exec.
  if (retry_on_interrupt([&] { return dup2(null_device, descriptor); }) == -1) close(descriptor);
  close(null_device);
}

int create_file_for_writing(const char* path, int& error) {
  int descriptor = retry_on_interrupt([&] { return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
  error = descriptor == -1 ? errno : 0;
  return descriptor;
}

bool write_all_bytes(int descriptor, std::string_view bytes, int& error) {
  bool written = write_all(descriptor, bytes);
  error = written ? 0 : errno;
  return written;
}

}  // namespace checker::platform
