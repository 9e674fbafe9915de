#pragma once

// Start-up's side of checker/options.h: reading the declared options out of
// the command line's words.

#include <cstddef>
#include <span>

#include "checker/protocol.h"
#include <string_view>

#include "checker/options.h"

namespace checker::detail {

/// How a judge's command line spells options.
enum class OptionSpelling {
  /// Leading words `--name`, `--name value`, `--name=value`, up to the first
  /// word that does not start with `--`; a word `--` ends them and is taken.
  native,
  /// Every word is an option, `name` or `name value`, as ICPC-style judges
  /// pass validator flags.
  icpc,
};

/// Gives the checker's declared set (CheckerOptions::defaults) the
/// defaults of the protocol the run speaks; call before check(). Nothing fails.
void take_protocol_defaults(const ProtocolDefaults& defaults);

/// True when the checker declared a set of options (declared_count may still be 0).
bool options_declared();

/// The checker's declared options, in the order declared; empty when it
/// declared none. Nothing fails.
std::span<const OptionDeclaration> declared_options();

/// Reads the options at the start of `words` and returns how many words they
/// took; 0 without reading anything when the checker declared none. An
/// unknown option, a flag given a value, a missing value, an option given
/// twice or a faulty declaration ends the run with `fail` and a message
/// naming it. Call once, before any judged file is opened.
std::size_t parse_options(std::span<const char* const> words, OptionSpelling spelling);

/// Ends the run with `fail`, saying that options come before the file
/// names, when `word` (a word after them) is one of the checker's declared
/// options in the native spelling: `--name` or `--name=value`. Any other
/// word, and every word when the checker declared no options, passes.
void refuse_option_after_files(std::string_view word);

}  // namespace checker::detail

namespace checker::detail {

/// Forgets the options given on an earlier command line, as a fresh process
/// would have none; for harnesses that run start-up many times in one
/// process. Nothing fails.
void forget_given_options();

}  // namespace checker::detail
