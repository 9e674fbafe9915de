#include "checker/required_files.h"

#include <cstdint>

#include "required_files.h"
#include "texts/reading_texts.h"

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

namespace {

// Set by a declaration before main, taken (and cleared) when it runs.
void (*&declared_jury_check())() {
  static void (*check)() = nullptr;
  return check;
}

}  // namespace

JuryCheck::JuryCheck(void (*check)()) { declared_jury_check() = check; }

void detail::run_jury_check() {
  void (*check)() = declared_jury_check();
  declared_jury_check() = nullptr;
  if (check != nullptr) check();
}

// Not in texts.cpp with the other texts: start-up needs this one in every
// checker, and texts.cpp brings the formatter and, through it, the C++
// locale machinery. A checker that reads no typed value then carries half
// the code, and starts with half the relocations to apply.
std::string detail::texts::required_file_missing(FileRole role) {
  return std::string(texts::REQUIRED)
      .append(role == FileRole::input ? texts::INPUT_WORD : texts::ANSWER_WORD)
      .append(texts::FILE_MISSING);
}

std::string detail::texts::required_file_not_given(FileRole role) {
  return std::string(texts::REQUIRED)
      .append(role == FileRole::input ? texts::INPUT_WORD : texts::ANSWER_WORD)
      .append(texts::FILE_NOT_GIVEN);
}

}  // namespace checker
