#pragma once

// What a directory tree holds, so that a run can be shown to have changed
// nothing in it but the files it was allowed to write.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace checker::testing {

/// One entry of a tree as lstat sees it, with the bytes of a regular file
/// (up to a cap) or the target of a symbolic link.
struct TreeEntry {
  char kind = '?';  ///< 'f' regular file, 'd' directory, 'l' symbolic link, '?' anything else
  unsigned mode = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;        ///< 0 for directories, whose size follows their entries
  std::int64_t mtime_ns = 0;    ///< 0 for directories, whose mtime follows their entries
  bool bytes_taken = false;     ///< false for files too big or unreadable
  std::string bytes;
  friend bool operator==(const TreeEntry&, const TreeEntry&) = default;
};

/// Entries under a root, by path relative to it.
using TreeSnapshot = std::map<std::string, TreeEntry>;

/// Sets the modification time of every file and link under `root` to one
/// instant long past, so that any later write shows in it even within one
/// clock tick. Throws std::runtime_error when it cannot.
void age_tree(const std::string& root);

/// Takes the entries under `root` (not following links). Throws
/// std::runtime_error when the tree cannot be walked.
TreeSnapshot snapshot_tree(const std::string& root);

/// One line per entry added, removed or changed between the snapshots,
/// leaving out the relative paths in `ignored`; empty when nothing changed.
std::vector<std::string> tree_differences(const TreeSnapshot& before, const TreeSnapshot& after,
                                          const std::set<std::string>& ignored);

}  // namespace checker::testing
