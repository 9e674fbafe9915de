// CPUs without vector compares known to the library compare a word at a
// time on every path.

#include "byte_compare.h"

namespace checker::stock {

FoldedPrefix folded_prefix_on(ScanPath) { return folded_prefix_by_words; }

ShortPrefix short_prefix_on(ScanPath) { return short_prefix_by_words; }

LineEndPrefix line_end_prefix_on(ScanPath) { return line_end_prefix_by_words; }

LineEndPrefix folded_line_end_prefix_on(ScanPath) { return folded_line_end_prefix_by_words; }

}  // namespace checker::stock
