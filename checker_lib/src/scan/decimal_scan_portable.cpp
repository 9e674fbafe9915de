// CPUs without block compares known to this library read integers one at
// a time.

#include "scan/decimal_scan.h"

namespace checker::detail {

DecimalKernel decimal_kernel(ScanPath) { return nullptr; }

}  // namespace checker::detail
