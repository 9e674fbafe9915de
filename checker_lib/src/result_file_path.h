#pragma once

#include <string>

namespace checker::detail {

/// The result file's full name from the command line. result_file_name
/// keeps only 255 bytes of it for messages; the file is created by this one.
extern std::string result_file_path;

}  // namespace checker::detail
