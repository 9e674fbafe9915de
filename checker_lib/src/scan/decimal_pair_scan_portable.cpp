// CPUs without block compares known to this library read each decimal of a
// pair on its own.

#include "scan/decimal_pair_scan.h"

namespace checker::detail {

DecimalPairKernel decimal_pair_kernel(ScanPath) { return nullptr; }

}  // namespace checker::detail
