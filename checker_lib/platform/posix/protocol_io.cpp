#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#include "system_call.h"
#include "temporary_files.h"

namespace checker::platform {

StandardInput standard_input_state(bool was_closed) {
  if (was_closed) return StandardInput::closed;
  return isatty(STANDARD_INPUT) == 1 ? StandardInput::terminal : StandardInput::usable;
}

bool measure_input(int descriptor, MeasuredInput& measured) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return false;
  measured.size = static_cast<std::int64_t>(status.st_size);
  measured.is_pipe = S_ISFIFO(status.st_mode);
  bool at_offsets = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
  measured.reads_again_from_start = at_offsets && lseek(descriptor, 0, SEEK_CUR) == 0;
  measured.size_is_end = measured.reads_again_from_start && S_ISREG(status.st_mode) && status.st_size > 0;
  return true;
}

void widen_pipe(int descriptor, std::size_t capacity) {
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
  // Beyond /proc/sys/fs/pipe-max-size an unprivileged process gets EPERM;
  // the pipe then keeps its size, which costs only speed, so the result is
  // not looked at further.
  if (fcntl(descriptor, F_SETPIPE_SZ, static_cast<int>(capacity)) == -1) return;
}

int open_directory(const char* path, int& error) {
  int descriptor = retry_on_interrupt([&] { return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  error = descriptor == -1 ? errno : 0;
  return descriptor;
}

bool list_directory(int directory, std::vector<std::string>& names, int& error) {
  error = 0;
  // Entries come straight from the system, a buffer at a time, so a small
  // directory takes one read and the one that finds its end.
  alignas(8) char entries[8192];
  for (;;) {
    ssize_t count = retry_on_interrupt([&] { return getdents64(directory, entries, sizeof entries); });
    if (count == 0) return true;
    if (count < 0) {
      error = errno;
      return false;
    }
    for (ssize_t at = 0; at < count;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
      std::string_view name(entry->d_name);
      if (name != "." && name != "..") names.emplace_back(name);
      at += entry->d_reclen;
    }
  }
}

bool directory_is_writable(int directory, int& error) {
  // The effective user's rights, as the file creation itself will meet them.
  bool writable = faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) == 0;
  error = writable ? 0 : errno;
  return writable;
}

bool replace_file_in_directory(int directory, const char* name, std::string_view contents,
                               int& error) {
  TemporaryFile temporary;
  if (!create_temporary_file(directory, 0644, temporary, error)) return false;
  bool written = write_all(temporary.descriptor, contents);
  if (!written) error = errno;
  if (close(temporary.descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  // rename replaces the name itself, a symbolic link included, in one step.
  if (written && renameat(directory, temporary.name, directory, name) != 0) {
    written = false;
    error = errno;
  }
  // The failure already in `error` is the one the judge needs; a temporary
  // file that cannot be removed either stays beside the feedback, under a
  // name no judge reads, for the next run to remove.
  if (!written) unlinkat(directory, temporary.name, 0);
  close(temporary.lock);
  return written;
}

DirectoryEntry entry_in_directory(int directory, const char* name, std::span<const FileIdentity> judged) {
  auto is_judged = [&](const struct stat& status) {
    FileIdentity identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return std::find(judged.begin(), judged.end(), identity) != judged.end();
  };
  struct stat status;
  if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? DirectoryEntry::absent : DirectoryEntry::other;
  if (is_judged(status)) return DirectoryEntry::judged;
  bool links_judged = S_ISLNK(status.st_mode) && fstatat(directory, name, &status, 0) == 0 && is_judged(status);
  return links_judged ? DirectoryEntry::judged : DirectoryEntry::other;
}

bool remove_file_in_directory(int directory, const char* name, int& error) {
  error = 0;
  struct stat status;
  if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    error = errno;
    return false;
  }
  if (S_ISDIR(status.st_mode)) return true;
  if (unlinkat(directory, name, 0) == 0 || errno == ENOENT) return true;
  error = errno;
  return false;
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace checker::platform
