#pragma once

// A real pseudo-terminal for a run to write to or read from, as a person at
// a terminal would see it.

#include <cstddef>
#include <string>

namespace checker::testing {

/// A pseudo-terminal pair in raw mode (LF stays LF). The slave end stays
/// open here too, so what a program wrote can still be read after it ended.
class Terminal {
 public:
  /// Opens the pair; when that fails, ready() is false.
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  /// Whether the pair is open and raw; a test that needs it asserts this.
  bool ready() const { return ready_; }
  /// The slave end, for a child's standard descriptor; -1 when not open.
  int slave() const { return slave_; }

  /// What was written to the slave end: at least `expected` bytes unless the
  /// terminal stays quiet for 5 seconds, then whatever follows without a
  /// pause. A failed read ends it.
  std::string drain(std::size_t expected) const;

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ready_ = false;
};

}  // namespace checker::testing
