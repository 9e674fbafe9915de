#pragma once

// The kernels of each scan path, one table a path: the block scans behind
// find_stop, read_integers and the pair scan of reals. A path's table is
// chosen with the path, once, and every scan takes its kernel from the
// active table; the CPU is asked what it runs in one place only, when the
// tables of the vector paths are first looked up.

#include "checker/decimal_pair_scan.h"
#include "checker/scan_path.h"
#include "scan/byte_scan.h"
#include "scan/decimal_scan.h"

namespace checker::detail {

/// What one scan path runs.
struct ScanKernels {
  /// The block scan for plans of kind listed or unlisted; never nullptr.
  ScanKernel find_stop = nullptr;
  /// The block scan of integers; nullptr where the path has none and the
  /// integers are read one at a time.
  DecimalKernel decimals = nullptr;
  /// The pair scan of two plain decimals; nullptr where the path has none.
  DecimalPairScan decimal_pair = nullptr;
};

/// The table of vector path `path`; nullptr for the scalar path, and when
/// this build or this CPU does not run `path`. Asks the CPU once. Cannot fail.
const ScanKernels* vector_kernels(ScanPath path);

/// The table of the active scan path (see active_scan_path). Cannot fail.
const ScanKernels& active_kernels();

}  // namespace checker::detail
