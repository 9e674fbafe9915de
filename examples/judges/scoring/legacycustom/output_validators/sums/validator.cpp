// The output validator of this package: "sums" scored as ScoreUnit::pass_fail.

#include "sums.h"

void checker::check() { check_sums(checker::ScoreUnit::pass_fail); }
