/*
 * Records a directory tree and reports how two records of it differ. A test calls `age_tree`
 * first, takes a snapshot, does its work, takes a second snapshot and hands both to
 * `tree_differences`. Ageing has to come before the first snapshot, or it would itself show as a
 * change. Both `age_tree` and `snapshot_tree` get their paths from `paths_under`, which leaves out
 * the root itself, so a change to the root's own mode isn't noticed.
 */
#include "file_tree_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "process.h"

namespace checker::testing {

namespace {

// Files larger than this are compared by size and mtime only: the 5 GiB
// sparse file must not be read into memory.
constexpr std::int64_t BYTES_CAP = std::int64_t{16} << 20;

// 2001-09-09, long before any run of the tests.
constexpr time_t AGED_SECONDS = 1000000000;

// Reads `errno`, so it must be called straight after the call that failed.
[[noreturn]] void fail_on(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::vector<std::filesystem::path> paths_under(const std::string& root) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  std::filesystem::recursive_directory_iterator walk(root, error);
  if (error) throw std::runtime_error("cannot walk " + root + ": " + error.message());
  for (; walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    if (error) throw std::runtime_error("cannot walk " + root + ": " + error.message());
    paths.push_back(walk->path());
  }
  // A failed `increment` turns the iterator into the end iterator, which stops the loop before the
  // check inside it runs. Without this check a walk cut short would pass for a complete one.
  if (error) throw std::runtime_error("cannot walk " + root + ": " + error.message());
  return paths;
}

TreeEntry entry_of(const std::filesystem::path& path) {
  struct stat status;
  // A link is described as itself, so a dangling one is no error and a change in its target isn't
  // seen here.
  if (lstat(path.c_str(), &status) != 0) fail_on("lstat", path);
  TreeEntry entry;
  // Keeps the permission bits with setuid, setgid and sticky; the file type goes into `kind`.
  entry.mode = static_cast<unsigned>(status.st_mode & 07777);
  entry.inode = static_cast<std::uint64_t>(status.st_ino);
  if (S_ISDIR(status.st_mode)) {
    entry.kind = 'd';
    return entry;
  }
  entry.size = static_cast<std::int64_t>(status.st_size);
  // An aged file gives 1000000000 * 1000000000 = 10^18, which fits in 64 signed bits (about 9.2 *
  // 10^18).
  entry.mtime_ns = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                   status.st_mtim.tv_nsec;
  if (S_ISLNK(status.st_mode)) {
    entry.kind = 'l';
    entry.bytes = std::filesystem::read_symlink(path).string();
    entry.bytes_taken = true;
  } else if (S_ISREG(status.st_mode)) {
    entry.kind = 'f';
    // A file of exactly 16777216 bytes is still read. A larger one keeps `bytes` empty, so only
    // its other fields can show a change.
    if (entry.size <= BYTES_CAP) {
      std::optional<std::string> bytes = read_file(path);
      entry.bytes_taken = bytes.has_value();
      if (bytes) entry.bytes = std::move(*bytes);
    }
  }
  return entry;
}

std::string describe(const TreeEntry& entry) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", entry.mode);
  std::string text = std::string("kind ") + entry.kind + ", mode " + mode +
                     ", inode " + std::to_string(entry.inode) + ", size " +
                     std::to_string(entry.size) + ", mtime " + std::to_string(entry.mtime_ns);
  if (entry.bytes_taken) text += ", " + std::to_string(entry.bytes.size()) + " bytes read";
  return text;
}

}  // namespace

void age_tree(const std::string& root) {
  // The first time is for access and the second for modification; only the second is recorded in a
  // snapshot.
  const timespec aged[2] = {{AGED_SECONDS, 0}, {AGED_SECONDS, 0}};
  for (const std::filesystem::path& path : paths_under(root)) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) fail_on("lstat", path);
    if (S_ISDIR(status.st_mode)) continue;
    // Without the flag a link would pass the old time on to its target, which may lie outside the
    // tree.
    if (utimensat(AT_FDCWD, path.c_str(), aged, AT_SYMLINK_NOFOLLOW) != 0)
      fail_on("utimensat", path);
  }
}

TreeSnapshot snapshot_tree(const std::string& root) {
  TreeSnapshot snapshot;
  for (const std::filesystem::path& path : paths_under(root))
    snapshot.emplace(path.lexically_relative(root).string(), entry_of(path));
  return snapshot;
}

std::vector<std::string> tree_differences(const TreeSnapshot& before, const TreeSnapshot& after,
                                          const std::set<std::string>& ignored) {
  std::vector<std::string> differences;
  for (const auto& [path, entry] : before) {
    if (ignored.contains(path)) continue;
    auto found = after.find(path);
    if (found == after.end())
      differences.push_back("removed " + path);
    else if (!(found->second == entry))
      differences.push_back("changed " + path + ": was " + describe(entry) + "; now " +
                            describe(found->second) +
                            (entry.bytes != found->second.bytes ? "; bytes differ" : ""));
  }
  // Additions follow all removals and changes. `ignored` matches whole relative paths, so ignoring
  // a directory doesn't cover the files in it.
  for (const auto& [path, entry] : after)
    if (!ignored.contains(path) && !before.contains(path))
      differences.push_back("added " + path + ": " + describe(entry));
  return differences;
}

}  // namespace checker::testing
