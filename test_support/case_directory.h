#pragma once

// A case directory as the case runner reads it, written from a table row.

#include <optional>
#include <string>

namespace checker::testing {

/// The files of one case directory; an unset one is not written.
struct CaseFiles {
  std::optional<std::string> expected = std::nullopt;
  std::optional<std::string> input = "";
  std::optional<std::string> output = "42\n";
  std::optional<std::string> answer = "42\n";
  std::optional<std::string> args = std::nullopt;
};

/// Writes each set file of `files` into `directory`, which is made when
/// missing; aborts the test run when a file cannot be written.
void write_case(const std::string& directory, const CaseFiles& files);

}  // namespace checker::testing
