#pragma once

// How a stock checker reports a difference from the answer to its two
// audiences: the judges read where, what the answer holds and what the
// output holds; the contestant reads where and what kind of difference,
// never the answer's tokens.

#include <string>
#include <string_view>

#include "checker/audiences.h"
#include "checker/result_code.h"

namespace checker::stock {

/// Ends the run with `code`: the judges' text is "PLACE: DETAIL", the
/// contestant's "PLACE: KIND"; never returns.
[[noreturn]] inline void finish_difference(ResultCode code, std::string_view place, std::string_view kind,
                                           std::string_view detail) {
  std::string judges = std::string(place) + ": " + std::string(detail);
  std::string contestant = std::string(place) + ": " + std::string(kind);
  finish(code, Comments{judges, contestant});
}

}  // namespace checker::stock
