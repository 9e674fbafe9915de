// The output validator of this package: "sums" scored as ScoreUnit::fraction.

#include "sums.h"

void checker::check() { check_sums(checker::ScoreUnit::fraction); }
