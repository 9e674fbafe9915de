#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform.h"

namespace checker::platform {

namespace {

FileIdentity identity_from(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens without waiting for the other end of a named pipe, which may never
// come, then goes back to blocking reads and writes. A pipe without a writer
// then reads as empty; one without a reader cannot be opened for writing.
int open_without_waiting(const char* path, int flags) {
  int descriptor;
  do {
    descriptor = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (descriptor == -1 && errno == EINTR);
  if (descriptor == -1) return -1;
  int status = fcntl(descriptor, F_GETFL);
  if (status == -1 || fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == -1) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

int open_for_reading(const char* path) { return open_without_waiting(path, O_RDONLY); }

std::int64_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  ssize_t count;
  do {
    count = read(descriptor, buffer, capacity);
  } while (count == -1 && errno == EINTR);
  return count;
}

std::int64_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                     std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return -1;
  ssize_t count;
  do {
    count = pread(descriptor, buffer, capacity, static_cast<off_t>(offset));
  } while (count == -1 && errno == EINTR);
  return count;
}

bool reads_at_offsets(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

void close_file(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}

bool identity_of(int descriptor, FileIdentity& identity) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return false;
  identity = identity_from(status);
  return true;
}

bool identity_of_path(const char* path, FileIdentity& identity) {
  struct stat status;
  if (stat(path, &status) != 0) return false;
  identity = identity_from(status);
  return true;
}

bool size_of_file(const char* path, std::int64_t& size) {
  int descriptor = open_for_reading(path);
  if (descriptor == -1) return false;
  struct stat status;
  bool measured = fstat(descriptor, &status) == 0;
  if (measured) size = static_cast<std::int64_t>(status.st_size);
  close(descriptor);
  return measured;
}

bool write_result_file(const char* path, std::string_view contents,
                       std::span<const FileIdentity> judged) {
  // Opened without O_TRUNC, so that a judged file named by mistake is seen
  // before a byte of it is lost.
  int descriptor = open_without_waiting(path, O_WRONLY | O_CREAT);
  if (descriptor == -1) return false;
  struct stat status;
  bool written = fstat(descriptor, &status) == 0 &&
                 std::find(judged.begin(), judged.end(), identity_from(status)) == judged.end() &&
                 (!S_ISREG(status.st_mode) || ftruncate(descriptor, 0) == 0) &&
                 write_all(descriptor, contents);
  bool closed = close(descriptor) == 0;
  return written && closed;
}

}  // namespace checker::platform
