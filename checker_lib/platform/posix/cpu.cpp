// What the CPU runs, as the C library found it when the process started: it
// asks the CPU once at every start anyway, and each question is an
// instruction a virtual machine's hypervisor answers (about 1 us here).

#if defined(__x86_64__) || defined(__i386__)
// The C library's header is written for C and g++, where _Bool is known;
// other C++ compilers know no _Bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#endif

#include "platform.h"

namespace checker::platform {

bool cpu_runs_avx2() {
#if defined(__x86_64__) || defined(__i386__)
  // Active: the CPU has it and the system saves the AVX registers. The
  // AVX2 paths also count bits and find the lowest set one by POPCNT and
  // BMI1, which every CPU known to have AVX2 has as well.
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(POPCNT) && CPU_FEATURE_ACTIVE(BMI1);
#else
  return false;
#endif
}

}  // namespace checker::platform
