// CPUs without block compares known to this library scan on the scalar path.

#include "scan/scan_kernels.h"

namespace checker::detail {

detail::ScanKernel scan_kernel(ScanPath) { return nullptr; }

}  // namespace checker::detail
