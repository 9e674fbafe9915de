#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform.h"
#include "system_call.h"
#include "temporary_files.h"

namespace checker::platform {

StandardInput standard_input_state(bool was_closed) {
  if (was_closed) return StandardInput::closed;
  return isatty(STANDARD_INPUT) == 1 ? StandardInput::terminal : StandardInput::usable;
}

bool reads_again_from_start(int descriptor) {
  return reads_at_offsets(descriptor) && lseek(descriptor, 0, SEEK_CUR) == 0;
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

bool names_judged_file_in_directory(int directory, const char* name, std::span<const FileIdentity> judged) {
  auto is_judged = [&](const struct stat& status) {
    FileIdentity identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return std::find(judged.begin(), judged.end(), identity) != judged.end();
  };
  struct stat status;
  if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (is_judged(status)) return true;
  return S_ISLNK(status.st_mode) && fstatat(directory, name, &status, 0) == 0 && is_judged(status);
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
