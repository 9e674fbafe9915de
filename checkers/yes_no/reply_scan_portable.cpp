// CPUs without block compares known to this library scan replies on the
// scalar path.

#include "reply_scan.h"

namespace checker::stock {

ReplyKernel reply_kernel(ScanPath) { return nullptr; }

}  // namespace checker::stock
