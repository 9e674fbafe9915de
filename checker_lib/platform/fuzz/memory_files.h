#pragma once

// In the fuzz build the file functions of the platform layer work on files
// held in memory, whose reads can be cut short or made to fail at will.

#include <cstddef>
#include <string>
#include <string_view>

namespace checker::platform::fuzz {

/// One file of the in-memory file system and the faults it shows; plain data.
struct MemoryFile {
  std::string contents;                           ///< the file's bytes
  std::size_t read_limit = 0;                     ///< the most bytes one read delivers; 0: no bound
  std::size_t error_offset = std::string::npos;   ///< a read starting here reports an error
  bool size_fails = false;                        ///< its size cannot be taken
  bool write_fails = false;                       ///< creating or writing it fails
  bool reads_at_offsets = true;                   ///< false: a pipe, which cannot be read again
};

/// Makes `path` name `file`, replacing what it named before. Nothing fails.
void put_memory_file(std::string_view path, MemoryFile file);

/// The file `path` names; nullptr when it names none.
const MemoryFile* find_memory_file(std::string_view path);

/// Removes every file and forgets every descriptor. Nothing fails.
void clear_memory_files();

/// How many descriptors are open now. Nothing fails.
std::size_t open_memory_descriptors();

}  // namespace checker::platform::fuzz
