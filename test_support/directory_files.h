#pragma once

// The entries of a directory as a test compares them: each regular file by
// its bytes, anything else by what it is, so that a link left in place shows.

#include <filesystem>
#include <map>
#include <string>

#include "process.h"

namespace checker::testing {

/// Entry name to contents: a regular file's bytes ("<unreadable>" when it
/// cannot be read), "<symbolic link>" or "<other>". Throws
/// std::filesystem::filesystem_error when `directory` cannot be listed.
using DirectoryFiles = std::map<std::string, std::string>;

inline DirectoryFiles files_in(const std::string& directory) {
  DirectoryFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename();
    if (entry.is_symlink()) files[name] = "<symbolic link>";
    else if (entry.is_regular_file()) files[name] = read_file(entry.path()).value_or("<unreadable>");
    else files[name] = "<other>";
  }
  return files;
}

}  // namespace checker::testing
