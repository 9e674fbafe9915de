#pragma once

// How a run ends, and the end check of a death test: a statement that must
// end the process with one exit code and exactly these console bytes.

#include <gtest/gtest.h>

#include <string>

namespace checker::testing {

/// How a run ends: its exit code and every byte it wrote to the console.
struct Ending {
  int exit_code;
  std::string console;
};

}  // namespace checker::testing

/// Expects `statement` to end the process as the Ending `ending` says: its
/// exit code, and standard error's bytes exactly. A run that ends otherwise,
/// or does not end, fails the test.
#define EXPECT_ENDS(statement, ending)                                  \
  EXPECT_EXIT(statement, ::testing::ExitedWithCode((ending).exit_code), \
              ::testing::Eq((ending).console))
