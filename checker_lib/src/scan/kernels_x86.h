#pragma once

// The x86-64 kernels that make up the tables of the SSE2 and AVX2 paths
// (kernels_x86.cpp). Each AVX2 kernel runs only where the CPU reports AVX2;
// none of them can fail.

#include "checker/decimal_pair_scan.h"
#include "scan/byte_scan.h"
#include "scan/decimal_scan.h"

namespace checker::detail::x86 {

/// find_stop's block scan 16 bytes at a time.
const unsigned char* find_stop_sse2(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan);

/// find_stop's block scan 32 bytes at a time.
const unsigned char* find_stop_avx2(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan);

/// The block scan of integers (see DecimalKernel).
DecimalValues decimal_values_avx2(const unsigned char* at, const unsigned char* last_block, std::int64_t* out,
                                  std::size_t room, std::int64_t min, std::int64_t max);

/// The pair scan of two plain decimals (see DecimalPairScan).
bool decimal_pair_avx2(const unsigned char* first, const unsigned char* second, PlainDecimalText& first_text,
                       PlainDecimalText& second_text);

}  // namespace checker::detail::x86
