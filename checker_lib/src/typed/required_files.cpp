#include "checker/required_files.h"

#include <cstdint>

#include "required_files.h"

namespace checker {

namespace {

// Filled by declarations before main, only read after: one bit per role.
struct Requirements {
  bool declared = false;
  std::uint8_t roles = 0;
};

Requirements& requirements() {
  static Requirements kept;
  return kept;
}

}  // namespace

RequiredFiles::RequiredFiles(std::initializer_list<FileRole> roles) {
  requirements().declared = true;
  for (FileRole role : roles) requirements().roles |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(role));
}

bool detail::is_required(FileRole role) {
  return (requirements().roles >> static_cast<unsigned>(role)) & 1u;
}

bool detail::any_required() { return requirements().declared; }

}  // namespace checker
