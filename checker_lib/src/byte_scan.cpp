/*
 * Scans byte by byte, the one path this build reports, so forcing a path has nothing to switch.
 */
#include "byte_scan.h"

namespace checker::detail {

const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const CharSet& stops) {
  while (begin != end && !stops.contains(*begin)) ++begin;
  return begin;
}

std::vector<ScanPath> available_scan_paths() { return {ScanPath::scalar}; }

void force_scan_path(ScanPath) {}

}  // namespace checker::detail
