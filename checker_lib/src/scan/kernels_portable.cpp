// CPUs without block compares known to this library run the scalar path
// only: a word at a time for find_stop, one value at a time for integers,
// each decimal of a pair on its own.

#include "scan/scan_kernels.h"

namespace checker::detail {

const ScanKernels* vector_kernels(ScanPath) { return nullptr; }

}  // namespace checker::detail
