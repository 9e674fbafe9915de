#include "temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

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
  // The listing goes through a descriptor of its own, which closedir closes.
  int listing = fcntl(directory, F_DUPFD_CLOEXEC, 0);
  if (listing == -1) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  rewinddir(entries);
  while (const dirent* entry = readdir(entries))
    if (is_temporary_name(entry->d_name)) remove_if_abandoned(directory, entry->d_name);
  closedir(entries);
}

bool create_temporary_file(int directory, unsigned mode, TemporaryFile& file, int& error) {
  remove_abandoned_temporaries(directory);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::snprintf(file.name, sizeof file.name, "%.*s%ld-%u", static_cast<int>(TEMPORARY_PREFIX.size()),
                  TEMPORARY_PREFIX.data(), static_cast<long>(getpid()), attempt);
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
