#pragma once

// Tests that run once on every scan path this CPU runs: in this process,
// through a fixture that forces the path, or in a checker the test starts,
// through the path's name for CHECKER_SCAN_PATH.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "checker/scan_path.h"
#include "process.h"

namespace checker::testing {

/// A test run once for each scan path, on files of its own. The path is
/// forced before the test; a path that is not taken fails it.
class OnEveryScanPath : public ::testing::TestWithParam<ScanPath> {
 protected:
  void SetUp() override {
    force_scan_path(GetParam());
    ASSERT_EQ(active_scan_path(), GetParam()) << "the path was not taken";
  }

  /// A new file holding `bytes`, in the test's own directory.
  std::string file_of(const std::string& bytes) {
    return directory_.write("file" + std::to_string(files_++), bytes);
  }

  TemporaryDirectory directory_;

 private:
  int files_ = 0;
};

/// A scan path parameter as a test's name shows it: "scalar", "sse2" or "avx2".
inline std::string scan_path_test_name(const ::testing::TestParamInfo<ScanPath>& info) {
  return std::string(scan_path_name(info.param));
}

/// A scan path for a checker the test starts, by the name CHECKER_SCAN_PATH takes.
struct ScanPathChoice {
  std::string name;
};

inline void PrintTo(const ScanPathChoice& choice, std::ostream* out) { *out << choice.name; }

/// Every path this CPU runs, scalar first.
inline std::vector<ScanPathChoice> scan_path_choices() {
  std::vector<ScanPathChoice> choices;
  for (ScanPath path : available_scan_paths()) choices.push_back({std::string(scan_path_name(path))});
  return choices;
}

}  // namespace checker::testing
