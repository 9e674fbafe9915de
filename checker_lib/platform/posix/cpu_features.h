#pragma once

/* What cpu_features.c reads of the C library's CPU features; C linkage. */

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when AVX2, POPCNT and BMI1 are all active, else 0. Nothing fails. */
int checker_cpu_runs_avx2(void);

#ifdef __cplusplus
}
#endif
