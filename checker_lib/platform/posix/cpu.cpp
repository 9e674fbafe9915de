// What the CPU runs, as the C library found it when the process started: it
// asks the CPU once at every start anyway, and each question is an
// instruction a virtual machine's hypervisor answers (about 1 us here).

#include "platform.h"

#if defined(__x86_64__) || defined(__i386__)
#include "cpu_features.h"
#endif

namespace checker::platform {

bool cpu_runs_avx2() {
#if defined(__x86_64__) || defined(__i386__)
  return checker_cpu_runs_avx2() != 0;
#else
  return false;
#endif
}

}  // namespace checker::platform
