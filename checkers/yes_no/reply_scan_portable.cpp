// CPUs without block compares known to this library scan replies on the
// scalar path.

#include "scan/reply_scan.h"

namespace checker::detail {

ReplyKernel reply_kernel(ScanPath) { return nullptr; }

}  // namespace checker::detail
