#pragma once

// Input validators as the ICPC judges run them, on one input file that must
// be accepted or must be rejected: `validator [flags] < input`.

#include <string>
#include <vector>

namespace checker::cases {

/// Whether an input file must pass its validator.
enum class InputKind { accepted, rejected };

/// Runs `validator` with `flags` on the input file `input` on standard
/// input; returns the differences from what `kind` wants, none when it
/// passes. An accepted input exits 42 with nothing on standard output and
/// standard error; a rejected one exits 43 with one line, `invalid input: `
/// and the reason, on standard error. Every other end (a failure of the
/// validator itself, a signal) is a difference whatever the kind, so a crash
/// never passes for a rejection.
std::vector<std::string> run_validator(const std::string& validator, const std::vector<std::string>& flags,
                                       const std::string& input, InputKind kind);

}  // namespace checker::cases
