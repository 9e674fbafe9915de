/*
 * Serves the platform layer's file calls from one in-memory file system shared by the whole
 * process. A path leads to stored contents, the faults to show and an inode number; a descriptor
 * leads to a slot holding a path and a read offset. Calls on a descriptor therefore resolve it to
 * its slot, then the slot's path to the file. A file must be put in before it can be opened, and
 * clearing drops files and descriptors together.
 */
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "memory_files.h"
#include "platform.h"

namespace checker::platform {

namespace {

struct StoredFile {
  fuzz::MemoryFile file;
  std::uint64_t inode;
};

// Holds the path rather than a pointer to the file, so a file replaced while open is read with its
// new contents from the old offset.
struct OpenFile {
  std::string path;
  std::size_t offset = 0;
  bool in_use = false;
};

// Descriptors 0 to 2 belong to the console in a real process; the memory
// ones start after them so that a mix-up shows.
constexpr int FIRST_DESCRIPTOR = 3;

struct FileSystem {
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, StoredFile, std::less<>> files;
  std::vector<OpenFile> descriptors;
  std::uint64_t next_inode = 1;
};

FileSystem& file_system() {
  static FileSystem system;
  return system;
}

StoredFile* stored(std::string_view path) {
  auto& files = file_system().files;
  auto found = files.find(path);
  return found == files.end() ? nullptr : &found->second;
}

// The pointer leads into the vector, so it must not be kept across an open, which may grow the
// vector and move the slots.
OpenFile* open_file(int descriptor) {
  auto& descriptors = file_system().descriptors;
  if (descriptor < FIRST_DESCRIPTOR) return nullptr;
  auto index = static_cast<std::size_t>(descriptor - FIRST_DESCRIPTOR);
  if (index >= descriptors.size() || !descriptors[index].in_use) return nullptr;
  return &descriptors[index];
}

}  // namespace

void fuzz::put_memory_file(std::string_view path, MemoryFile file) {
  FileSystem& system = file_system();
  if (StoredFile* existing = stored(path)) {
    // The inode stays as it was, so an identity taken before the replacement still matches this
    // path.
    existing->file = std::move(file);
    return;
  }
  system.files.emplace(std::string(path), StoredFile{std::move(file), system.next_inode++});
}

const fuzz::MemoryFile* fuzz::find_memory_file(std::string_view path) {
  StoredFile* found = stored(path);
  return found == nullptr ? nullptr : &found->file;
}

// The inode counter keeps running, so files put in later never share an identity with those
// removed here.
void fuzz::clear_memory_files() {
  file_system().files.clear();
  file_system().descriptors.clear();
}

std::size_t fuzz::open_memory_descriptors() {
  const auto& descriptors = file_system().descriptors;
  return static_cast<std::size_t>(
      std::count_if(descriptors.begin(), descriptors.end(), [](const OpenFile& open) { return open.in_use; }));
}

OpenedFile open_for_reading(const char* path) {
  if (stored(path) == nullptr) return {-1, OpenFailure::missing, ENOENT};
  auto& descriptors = file_system().descriptors;
  auto free_slot = std::find_if(descriptors.begin(), descriptors.end(),
                                [](const OpenFile& open) { return !open.in_use; });
  // A closed slot is reused before the vector grows: with 3 and 4 handed out and 3 closed, the
  // next open gives 3 again.
  if (free_slot == descriptors.end()) free_slot = descriptors.insert(descriptors.end(), OpenFile{});
  *free_slot = OpenFile{path, 0, true};
  OpenedFile opened{FIRST_DESCRIPTOR + static_cast<int>(free_slot - descriptors.begin())};
  if (!size_of_file(path, opened.size)) opened.size = -1;
  opened.reads_at_offsets = reads_at_offsets(opened.descriptor);
  return opened;
}

std::int64_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  OpenFile* open = open_file(descriptor);
  if (open == nullptr) return -EBADF;
  StoredFile* file = stored(open->path);
  if (file == nullptr) return -EIO;
  const fuzz::MemoryFile& memory = file->file;
  if (open->offset == memory.error_offset) return -EIO;
  std::size_t end = memory.contents.size();
  // Stops the read just short of the fault, so the bytes before it are delivered first. With 10
  // bytes, an error offset of 4 and a capacity of 8, the first read gives 4 bytes and the next one
  // -EIO.
  if (memory.error_offset > open->offset) end = std::min(end, memory.error_offset);
  std::size_t count = end > open->offset ? end - open->offset : 0;
  count = std::min(count, capacity);
  if (memory.read_limit != 0) count = std::min(count, memory.read_limit);
  if (count != 0) std::memcpy(buffer, memory.contents.data() + open->offset, count);
  open->offset += count;
  return static_cast<std::int64_t>(count);
}

// A re-read sees the same bytes and the same faults as the first read did;
// reads are not cut short, as nothing loops on them but the count.
std::int64_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                     std::uint64_t offset) {
  OpenFile* open = open_file(descriptor);
  StoredFile* file = open == nullptr ? nullptr : stored(open->path);
  if (file == nullptr) return -EBADF;
  const fuzz::MemoryFile& memory = file->file;
  // The default error offset, npos, is the largest size_t, so without a fault the minimum is the
  // length of the contents.
  std::size_t end = std::min(memory.contents.size(), memory.error_offset);
  if (offset >= end) return offset == memory.error_offset ? -EIO : 0;
  std::size_t count = std::min(capacity, end - static_cast<std::size_t>(offset));
  std::memcpy(buffer, memory.contents.data() + offset, count);
  return static_cast<std::int64_t>(count);
}

bool reads_at_offsets(int descriptor) {
  OpenFile* open = open_file(descriptor);
  StoredFile* file = open == nullptr ? nullptr : stored(open->path);
  return file != nullptr && file->file.reads_at_offsets;
}

// Asked for once per process by the reader, so never given back here either.
unsigned char* map_fresh_memory(std::size_t size) {
  constexpr std::size_t PAGE = 4096;
  // The size is rounded up because aligned_alloc is specified for multiples of the alignment: 5000
  // bytes become 8192. The memory arrives uninitialised, hence the memset.
  auto* area = static_cast<unsigned char*>(std::aligned_alloc(PAGE, (size + PAGE - 1) / PAGE * PAGE));
  if (area != nullptr) std::memset(area, 0, size);
  return area;
}

void close_file(int descriptor) {
  // The slot stays in the vector, so other descriptors keep their numbers; closing one that is not
  // open does nothing.
  if (OpenFile* open = open_file(descriptor)) open->in_use = false;
}

// The harness runs check after check in one process.
void close_as_process_ends(int descriptor) { close_file(descriptor); }

bool identity_of(int descriptor, FileIdentity& identity) {
  OpenFile* open = open_file(descriptor);
  StoredFile* file = open == nullptr ? nullptr : stored(open->path);
  if (file == nullptr) return false;
  // Device is 0 for every file here, so the inode alone tells files apart.
  identity = {0, file->inode};
  return true;
}

bool identity_of_path(const char* path, FileIdentity& identity) {
  StoredFile* file = stored(path);
  if (file == nullptr) return false;
  identity = {0, file->inode};
  return true;
}

bool size_of_open_file(int descriptor, std::int64_t& size) {
  OpenFile* open = open_file(descriptor);
  return open != nullptr && size_of_file(open->path.c_str(), size);
}

bool size_of_file(const char* path, std::int64_t& size) {
  StoredFile* file = stored(path);
  if (file == nullptr || file->file.size_fails) return false;
  size = static_cast<std::int64_t>(file->file.contents.size());
  return true;
}

// Whole or not at all, as the new file renamed over the name gives.
ResultFileWrite write_result_file(const char* path, std::string_view contents, std::size_t,
                                  std::span<const FileIdentity> judged) {
  StoredFile* file = stored(path);
  if (file != nullptr) {
    if (file->file.write_fails) return {false, EACCES};
    // Refuses to overwrite a judged file, compared by identity; the error number 0 tells this
    // refusal apart from the EACCES above.
    if (std::find(judged.begin(), judged.end(), FileIdentity{0, file->inode}) != judged.end())
      return {false, 0};
    // Only the bytes change: the inode and the configured faults stay with the file.
    file->file.contents.assign(contents);
    return {true, 0};
  }
  fuzz::put_memory_file(path, fuzz::MemoryFile{std::string(contents)});
  return {true, 0};
}

}  // namespace checker::platform
