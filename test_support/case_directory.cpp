/*
 * Turns a table row into files, pairing each optional field with its file name; a set but empty
 * field still gives an empty file, and a file already there for an unset field stays.
 */
#include "case_directory.h"

#include <filesystem>
#include <utility>

#include "process.h"

namespace checker::testing {

void write_case(const std::string& directory, const CaseFiles& files) {
  std::filesystem::create_directories(directory);
  for (const auto& [name, bytes] : {std::pair{"expected", &files.expected}, std::pair{"input", &files.input},
                                    std::pair{"output", &files.output}, std::pair{"answer", &files.answer},
                                    std::pair{"args", &files.args}})
    if (*bytes) write_file(directory + "/" + name, **bytes);
}

}  // namespace checker::testing
