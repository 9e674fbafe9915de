#pragma once

// A verdict's comment for its two audiences: the judges, who may see
// everything (the jury's answer included), and the contestant, who may see
// where and what kind of fault their output has, never the jury's tokens.

#include <string_view>

#include "checker/result_code.h"

namespace checker {

/// The comment of a verdict, once for the judges and once for the
/// contestant. Each protocol sends each text where its audience reads it:
/// ICPC `judgemessage.txt` and `teammessage.txt`, CMS's `ADMIN_MESSAGE:`
/// line and its contestant's line; the native protocol and ejudge, which
/// show one text, get the judges' one. Plain data; nothing fails.
struct Comments {
  std::string_view judges;      ///< the full detail, for the judges only
  std::string_view contestant;  ///< what the contestant may see: where and what kind of fault
};

/// Ends the run with the verdict `code`, as finish(code, comment) does,
/// with `comments.judges` as the comment and `comments.contestant` as the
/// contestant's text where the protocol has a channel for it; never returns.
[[noreturn]] void finish(ResultCode code, Comments comments);

}  // namespace checker
