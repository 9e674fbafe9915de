#pragma once

#include <string_view>

namespace checker::detail {

/// Where a report's bytes go: a standard stream of the process, or a
/// buffer a test reads back. Unbuffered: a byte written is out.
class ByteSink {
 public:
  /// Writes every byte of `bytes`; false when that failed. A report has no
  /// channel left to tell such a failure on, so it goes on regardless.
  virtual bool write(std::string_view bytes) = 0;

 protected:
  ~ByteSink() = default;
};

/// The process's standard error, the native console. Nothing fails.
ByteSink& standard_error_sink();

/// The process's standard output. Nothing fails.
ByteSink& standard_output_sink();

}  // namespace checker::detail
