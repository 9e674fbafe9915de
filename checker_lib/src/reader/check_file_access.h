#pragma once

#include <cstddef>
#include <string_view>

#include "checker/check_file.h"
#include "platform.h"
#include "reader/finding.h"

namespace checker::detail {

/// The most a reader fetches with one read: its buffer's size.
// One read() fills the whole buffer and the scans then run over it while it
// is still in the CPU's cache. Read and scan of one file together level off
// from about 64 KiB up (bench/micro); 16 KiB costs half as much again in
// system calls. Two files compared side by side (the stock checkers on
// identical files) take about 4.5% less time in 512 KiB reads than in
// 128 KiB ones, and no less again in 1 MiB ones; 512 KiB keeps the three
// files' buffers at 1.5 MiB.
inline constexpr std::size_t READ_BLOCK_SIZE = std::size_t{1} << 19;

/// What the library itself needs of a reader beyond its interface.
struct CheckFileAccess {
  /// The identity of the file `file` has open; false when it has none or
  /// the identity cannot be taken.
  static bool open_identity(const CheckFile& file, platform::FileIdentity& identity);

  /// True when `file` ended at a byte 26 (Ctrl-Z) before its physical end.
  static bool ended_at_end_mark_byte(const CheckFile& file);

  /// Opens `file` as CheckFile::open does, by `path`, which is
  /// NUL-terminated and lasts as long as the process (a command line's
  /// word): the reader keeps it as the file's whole name and copies nothing.
  static void open_lasting(CheckFile& file, const char* path, FileRole role);

  /// The whole name `file` was last opened by (open, open_standard_input);
  /// empty before any. Nothing fails.
  static std::string_view whole_name(const CheckFile& file) { return file.whole_name(); }

  /// Closes `file` as close() does, its descriptor left to the end of the
  /// process (platform::close_as_process_ends). Nothing fails.
  static void close_as_process_ends(CheckFile& file);
};

/// `file` as the file a finding blames: its role and the whole name it was
/// opened by. Nothing fails.
inline BlamedFile blamed(const CheckFile& file) {
  return {file.role(), CheckFileAccess::whole_name(file)};
}

}  // namespace checker::detail
