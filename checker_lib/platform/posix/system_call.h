#pragma once

// The two loops every POSIX call of the library goes through: a call that a
// signal interrupted is made again, and a write goes on until every byte is out.

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace checker::platform {

/// Makes `call` (a system call returning -1 with errno on failure) again for
/// as long as it fails with EINTR; returns its last result, errno as it left it.
template <typename Call>
auto retry_on_interrupt(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

/// Writes every byte of `bytes` to `descriptor`, resuming after short and
/// interrupted writes. False, with errno set, when a write fails or takes no byte.
inline bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = retry_on_interrupt([&] { return write(descriptor, bytes.data(), bytes.size()); });
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// Writes every byte of `bytes` to `descriptor` from `offset` on, resuming
/// after short and interrupted writes. False, with errno set, when a write fails.
inline bool write_all_at(int descriptor, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t written =
        retry_on_interrupt([&] { return pwrite(descriptor, bytes.data(), bytes.size(), offset); });
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

}  // namespace checker::platform
