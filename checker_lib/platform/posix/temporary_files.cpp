#include "temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"
#include "system_call.h"

namespace checker::platform {

namespace {

constexpr std::string_view TEMPORARY_PREFIX = ".checker-partial-";

// Where the digits that start `text` end; nullptr when it starts with none.
const char* after_digits(const char* text) {
  const char* at = text;
  while (*at >= '0' && *at <= '9') ++at;
  return at != text ? at : nullptr;
}

// Writes the decimal digits of `value` at `at`; returns where they end.
char* put_decimal(unsigned long value, char* at) {
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

// The name of a temporary: ".checker-partial-PID-ATTEMPT", NUL-terminated.
void name_temporary(long process, unsigned attempt, char (&name)[48]) {
  char* at = std::copy(TEMPORARY_PREFIX.begin(), TEMPORARY_PREFIX.end(), name);
  at = put_decimal(static_cast<unsigned long>(process), at);
  *at++ = '-';
  at = put_decimal(attempt, at);
  *at = '\0';
}

// True when the entry `name` of `directory` is the file open on `descriptor`.
bool names_open_file(int directory, const char* name, int descriptor) {
  struct stat named;
  struct stat open_file;
  return fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &open_file) == 0 &&
         named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

// Removes the temporary `name` when its writer has ended: its lock is free.
void remove_if_abandoned(int directory, const char* name) {
  int descriptor = retry_on_interrupt(
      [&] { return openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); });
  if (descriptor == -1) return;
  struct stat status;
  // The lock is held until the name is gone, so no writer can take the file
  // back in between; the name is checked to lead to the file locked.
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      retry_on_interrupt([&] { return flock(descriptor, LOCK_EX | LOCK_NB); }) == 0 &&
      names_open_file(directory, name, descriptor))
    unlinkat(directory, name, 0);
  close(descriptor);
}

}  // namespace

bool is_temporary_name(const char* name) {
  std::string_view text(name);
  if (text.substr(0, TEMPORARY_PREFIX.size()) != TEMPORARY_PREFIX) return false;
  const char* at = after_digits(name + TEMPORARY_PREFIX.size());
  if (at == nullptr || *at != '-') return false;
  at = after_digits(at + 1);
  return at != nullptr && *at == '\0';
}

void remove_abandoned_temporaries(int directory) {
  std::vector<std::string> names;
  int error = 0;
  list_directory(directory, names, error);
  remove_abandoned_temporaries(directory, names);
}

void remove_abandoned_temporaries(int directory, std::span<const std::string> names) {
  for (const std::string& name : names)
    if (is_temporary_name(name.c_str())) remove_if_abandoned(directory, name.c_str());
}

bool create_temporary_file(int directory, unsigned mode, TemporaryFile& file, int& error) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name_temporary(static_cast<long>(getpid()), attempt, file.name);
    // O_EXCL with O_NOFOLLOW creates a new file or fails, so no link planted
    // under the name is written through.
    int descriptor = retry_on_interrupt([&] {
      return openat(directory, file.name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    });
    if (descriptor == -1) {
      if (errno == EEXIST) continue;
      error = errno;
      return false;
    }
    // Another run's cleaning may have found the file before it was locked.
    // Then it holds the lock, or has removed the name: this one is given up
    // to it. Where the file system takes no lock at all, no cleaning can
    // take one either, and the file goes on unlocked.
    bool taken_by_cleaning =
        retry_on_interrupt([&] { return flock(descriptor, LOCK_EX | LOCK_NB); }) != 0 && errno == EWOULDBLOCK;
    if (taken_by_cleaning || !names_open_file(directory, file.name, descriptor)) {
      close(descriptor);
      continue;
    }
    file.lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (file.lock == -1) {
      error = errno;
      unlinkat(directory, file.name, 0);
      close(descriptor);
      return false;
    }
    file.descriptor = descriptor;
    return true;
  }
  error = EEXIST;
  return false;
}

}  // namespace checker::platform
