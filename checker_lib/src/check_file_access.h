#pragma once

#include "checker/check_file.h"
#include "platform.h"

namespace checker::detail {

/// What the library itself needs of a reader beyond its interface.
struct CheckFileAccess {
  /// The identity of the file `file` has open; false when it has none or
  /// the identity cannot be taken.
  static bool open_identity(const CheckFile& file, platform::FileIdentity& identity);
};

}  // namespace checker::detail
