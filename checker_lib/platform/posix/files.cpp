#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform.h"
#include "system_call.h"
#include "temporary_files.h"

namespace checker::platform {

namespace {

FileIdentity identity_from(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool is_judged(const struct stat& status, std::span<const FileIdentity> judged) {
  return std::find(judged.begin(), judged.end(), identity_from(status)) != judged.end();
}

// True when `path` names a judged file now, following symbolic links.
bool names_judged_file(const char* path, std::span<const FileIdentity> judged) {
  struct stat status;
  return stat(path, &status) == 0 && is_judged(status, judged);
}

// Opens without waiting for the other end of a named pipe, which may never
// come, then goes back to blocking reads and writes. A pipe without a writer
// then reads as empty; one without a reader cannot be opened for writing.
// `status` receives the open file's status, and `measured` whether it could
// be taken: the one fstat a caller needs, made here anyway.
int open_without_waiting(const char* path, int flags, struct stat& status, bool& measured) {
  int descriptor = retry_on_interrupt([&] { return open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666); });
  if (descriptor == -1) return -1;
  // O_NONBLOCK changes nothing for a regular file, so the two calls that
  // clear it are spent only on pipes, devices and the like: a judge runs the
  // checker once per test, and most judged files are regular.
  measured = fstat(descriptor, &status) == 0;
  if (measured && S_ISREG(status.st_mode)) return descriptor;
  int file_flags = fcntl(descriptor, F_GETFL);
  if (file_flags == -1 || fcntl(descriptor, F_SETFL, file_flags & ~O_NONBLOCK) == -1) {
    int error = errno;
    close(descriptor);
    errno = error;
    return -1;
  }
  return descriptor;
}

OpenFailure failure_of(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OpenFailure::missing;
    case EACCES:
    case EPERM:
      return OpenFailure::denied;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO:
      return OpenFailure::environment;
    default:
      return OpenFailure::unopenable;
  }
}

// Opens the directory `path` lies in, for the files made beside it: for
// listing when it may be read, else for naming files in it alone. -1, with
// errno set, when it cannot be opened.
int open_directory_of(const char* path) {
  std::size_t directory_size = 0;
  for (std::size_t i = 0; path[i] != '\0'; ++i)
    if (path[i] == '/') directory_size = i + 1;
  char directory[PATH_MAX];
  if (directory_size >= sizeof directory) {
    errno = ENAMETOOLONG;
    return -1;
  }
  for (std::size_t i = 0; i < directory_size; ++i) directory[i] = path[i];
  if (directory_size == 0) directory[directory_size++] = '.';
  directory[directory_size] = '\0';
  int descriptor = retry_on_interrupt([&] { return open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor == -1 && errno == EACCES)
    descriptor = retry_on_interrupt([&] { return open(directory, O_PATH | O_DIRECTORY | O_CLOEXEC); });
  return descriptor;
}

// Gives the new file open on `descriptor` the owner and group of
// `existing` when they differ from its own; false when that is refused.
bool takes_owner_of(int descriptor, const struct stat& existing) {
  struct stat made;
  if (fstat(descriptor, &made) != 0) return false;
  if (made.st_uid == existing.st_uid && made.st_gid == existing.st_gid) return true;
  return fchown(descriptor, existing.st_uid, existing.st_gid) == 0;
}

// How the write through a new file beside the name ended.
struct NewFileWrite {
  ResultFileWrite result;
  bool directory_refused = false;  // no new file can be made there, or renamed over the name: try in place
};

// write_through_new_file in the open `directory` that `path` lies in.
NewFileWrite write_through_temporary(int directory, const char* path, const struct stat* existing,
                                     std::string_view bytes, std::span<const FileIdentity> judged) {
  TemporaryFile temporary;
  int error = 0;
  remove_abandoned_temporaries(directory);
  // Mode 0666 less the umask: what the file would get if it were created by its name.
  if (!create_temporary_file(directory, 0666, temporary, error)) {
    bool refused = error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
    return {{false, error}, refused};
  }
  // The judge may have made the file as another user and read it as that
  // user: the new file takes its owner, group and permission bits, or the
  // file is written in place when this process may not give them.
  bool owned = existing == nullptr || takes_owner_of(temporary.descriptor, *existing);
  bool written = owned && (existing == nullptr || fchmod(temporary.descriptor, existing->st_mode & 0777) == 0);
  written = written && write_all(temporary.descriptor, bytes);
  error = written || !owned ? 0 : errno;
  if (close(temporary.descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  // The name may have come to name a judged file since it was looked at.
  if (written && names_judged_file(path, judged)) {
    written = false;
    error = 0;
  }
  // A name that cannot be replaced (a mount point, as a sandbox hands a file
  // in; another user's file in a sticky directory) may still be writable.
  bool name_refused = !owned;
  if (written && renameat(directory, temporary.name, AT_FDCWD, path) != 0) {
    written = false;
    error = errno;
    name_refused = error == EBUSY || error == EPERM || error == EACCES;
  }
  if (!written) unlinkat(directory, temporary.name, 0);
  close(temporary.lock);
  return {{written, error}, name_refused};
}

// `existing` is the status of the regular file the name holds, or nullptr
// when it holds none: the new file takes that file's permission bits, as a
// write in place would have kept them.
NewFileWrite write_through_new_file(const char* path, const struct stat* existing, std::string_view bytes,
                                    std::span<const FileIdentity> judged) {
  int directory = open_directory_of(path);
  if (directory == -1) {
    int error = errno;
    return {{false, error}, error == EACCES || error == ENAMETOOLONG};
  }
  NewFileWrite result = write_through_temporary(directory, path, existing, bytes, judged);
  close(directory);
  return result;
}

// The fallback for a name whose directory takes no new file, a name no
// rename can replace, a file with other names, a symbolic link or a file
// that is not regular: the file named is written itself, in
// an order that never leaves a first line behind without the rest.
// `creation` is 0 for a file that exists; a file this call creates is
// removed again on failure.
ResultFileWrite write_in_place(const char* path, int creation, std::string_view bytes,
                               std::size_t head_size, std::span<const FileIdentity> judged) {
  struct stat status;
  bool measured = false;
  int descriptor = open_without_waiting(path, O_WRONLY | creation, status, measured);
  if (descriptor == -1) return {false, errno};
  if (!measured) {
    int error = errno;
    close(descriptor);
    return {false, error};
  }
  if (is_judged(status, judged)) {
    close(descriptor);
    return {false, 0};
  }
  bool written;
  if (S_ISREG(status.st_mode)) {
    written = ftruncate(descriptor, 0) == 0 &&
              write_all_at(descriptor, bytes.substr(head_size), static_cast<off_t>(head_size)) &&
              write_all_at(descriptor, bytes.substr(0, head_size), 0);
  } else {
    written = write_all(descriptor, bytes);
  }
  int error = written ? 0 : errno;
  if (!written && S_ISREG(status.st_mode) && ftruncate(descriptor, 0) != 0) {
    // The failed write is what gets reported; a file that cannot be emptied
    // as well keeps what the write left.
  }
  if (close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written && (creation & O_EXCL) != 0) unlink(path);
  return {written, error};
}

}  // namespace

OpenedFile open_for_reading(const char* path) {
  struct stat status;
  bool measured = false;
  int descriptor = open_without_waiting(path, O_RDONLY, status, measured);
  if (descriptor == -1) return {-1, failure_of(errno), errno};
  OpenedFile opened{descriptor, OpenFailure::none, 0};
  if (measured) {
    opened.size = static_cast<std::int64_t>(status.st_size);
    opened.reads_at_offsets = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
    opened.size_is_end = S_ISREG(status.st_mode) && status.st_size > 0;
  }
  return opened;
}

std::int64_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  ssize_t count = retry_on_interrupt([&] { return read(descriptor, buffer, capacity); });
  return count >= 0 ? count : -static_cast<std::int64_t>(errno);
}

std::int64_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                     std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return -EOVERFLOW;
  ssize_t count = retry_on_interrupt(
      [&] { return pread(descriptor, buffer, capacity, static_cast<off_t>(offset)); });
  return count >= 0 ? count : -static_cast<std::int64_t>(errno);
}

bool reads_at_offsets(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

unsigned char* map_fresh_memory(std::size_t size) {
  void* area = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return area != MAP_FAILED ? static_cast<unsigned char*>(area) : nullptr;
}

void close_file(int descriptor) {
  // Not retried: after an interrupted close the descriptor is gone already.
  if (descriptor >= 0) close(descriptor);
}

void close_as_process_ends(int) {}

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


bool size_of_open_file(int descriptor, std::int64_t& size) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return false;
  size = static_cast<std::int64_t>(status.st_size);
  return true;
}

bool size_of_file(const char* path, std::int64_t& size) {
  struct stat status;
  bool measured = false;
  int descriptor = open_without_waiting(path, O_RDONLY, status, measured);
  if (descriptor == -1) return false;
  if (measured) size = static_cast<std::int64_t>(status.st_size);
  close(descriptor);
  return measured;
}

ResultFileWrite write_result_file(const char* path, std::string_view bytes, std::size_t head_size,
                                  std::span<const FileIdentity> judged) {
  struct stat link_status;
  bool exists = lstat(path, &link_status) == 0;
  if (!exists && errno != ENOENT) return {false, errno};
  if (exists) {
    if (names_judged_file(path, judged)) return {false, 0};
    // A file the judge left read-only keeps what it holds, as when it was
    // written in place; a dangling link is written through, creating its target.
    if (faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 && errno != ENOENT) return {false, errno};
  }
  // A file with other names (a judge may hand it in by a hard link and read
  // it by its own) must get the verdict itself: a rename would leave them behind.
  if (!exists || (S_ISREG(link_status.st_mode) && link_status.st_nlink == 1)) {
    NewFileWrite renamed = write_through_new_file(path, exists ? &link_status : nullptr, bytes, judged);
    if (!renamed.directory_refused) return renamed.result;
  }
  bool dangling = exists && S_ISLNK(link_status.st_mode) && access(path, F_OK) != 0;
  int creation = !exists ? O_CREAT | O_EXCL : dangling ? O_CREAT : 0;
  return write_in_place(path, creation, bytes, head_size, judged);
}

}  // namespace checker::platform
