// The tables of the SSE2 path, which every x86-64 CPU runs, and of the AVX2
// path, where the CPU reports AVX2.

#include "platform.h"
#include "scan/kernels_x86.h"
#include "scan/scan_kernels.h"

namespace checker::detail {

namespace {

constexpr ScanKernels SSE2_KERNELS{x86::find_stop_sse2, nullptr, nullptr};
constexpr ScanKernels AVX2_KERNELS{x86::find_stop_avx2, x86::decimal_values_avx2, x86::decimal_pair_avx2};

}  // namespace

const ScanKernels* vector_kernels(ScanPath path) {
  // Taken from what the C library found at start: the compiler's own test
  // (__builtin_cpu_supports) links a constructor that runs dozens of CPUID
  // instructions at every start, and in a virtual machine each is a trip
  // to the hypervisor (1.2 us here).
  static const bool has_avx2 = platform::cpu_runs_avx2();
  switch (path) {
    case ScanPath::sse2:
      return &SSE2_KERNELS;
    case ScanPath::avx2:
      return has_avx2 ? &AVX2_KERNELS : nullptr;
    case ScanPath::scalar:
      break;
  }
  return nullptr;
}

}  // namespace checker::detail
