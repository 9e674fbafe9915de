#pragma once

namespace checker::detail {

/// The result file's full name from the command line, nullptr when there is
/// none. result_file_name keeps only 255 bytes of it for messages; the file
/// is created by this one.
extern const char* result_file_path;

/// The full names of the input, output and answer files from the command
/// line, kept so that no result file is ever written over one of them, even
/// one that could not be opened or was not opened yet. nullptr before start-up.
extern const char* judged_file_paths[3];

}  // namespace checker::detail
