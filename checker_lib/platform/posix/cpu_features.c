/* The C library's account of the CPU's features, read in C: its header
   <sys/platform/x86.h> is written for C, where _Bool is the boolean type.
   Built on x86 only. */

#include <sys/platform/x86.h>

#include "cpu_features.h"

int checker_cpu_runs_avx2(void) {
  /* Active: the CPU has it and the system saves the AVX registers. The
     AVX2 paths also count bits and find the lowest set one by POPCNT and
     BMI1, which every CPU known to have AVX2 has as well. */
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(POPCNT) && CPU_FEATURE_ACTIVE(BMI1);
}
