// CPUs without block compares known to this library read each decimal of a
// pair on its own.

#include "checker/decimal_pair_scan.h"

namespace checker {

DecimalPairScan decimal_pair_scan(ScanPath) { return nullptr; }

}  // namespace checker
