#pragma once

// The CPU-specific block scans behind find_stop. Each build carries the
// kernels its target CPU family can have; which of them the running CPU
// executes is decided at run time.

#include "scan/byte_scan.h"

namespace checker::detail {

/// The block scan of `path` for plans of kind listed or unlisted; nullptr
/// when this build or this CPU has none. The scalar path is the library's
/// own and never comes from here.
detail::ScanKernel scan_kernel(ScanPath path);

}  // namespace checker::detail
