#pragma once

// The options a checker takes on its command line. A checker that takes
// options declares them once, at namespace scope:
//
//   const checker::CheckerOptions OPTIONS{{"abs", checker::takes_value},
//                                         {"ignore-case", checker::flag}};
//
// and reads them in check() with checker::option("abs"). On the native
// command line they are the leading words `--name`, `--name value` or
// `--name=value`, before the file names (a word `--` ends them). A checker
// that declares none keeps the plain command line: every word is a file.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "checker/protocol.h"

namespace checker {

namespace detail {
// Start-up's way of writing what the command line gave into the set.
struct OptionsAccess;
}  // namespace detail

/// Whether an option stands alone or carries a value.
enum class OptionKind : std::uint8_t {
  flag,         ///< `--name`; a value given to it ends the run with `fail`
  takes_value,  ///< `--name value` or `--name=value`; no value ends the run with `fail`
};

/// Shorthands for the two kinds, for declarations.
inline constexpr OptionKind flag = OptionKind::flag;
/// Shorthands for the two kinds, for declarations.
inline constexpr OptionKind takes_value = OptionKind::takes_value;

/// One option a checker takes: its name without the leading `--`, and its kind.
struct OptionDeclaration {
  std::string_view name;  ///< without the leading `--`; a string literal, kept as it is
  OptionKind kind;        ///< a flag, or an option that takes a value
};

/// The set of options a checker takes. Declare exactly one, at namespace
/// scope, so that it exists before start-up reads the command line; names
/// must be string literals (they are kept, not copied). A second set, more
/// than MAX_COUNT options, or an empty or repeated name ends the run with
/// `fail` at start-up, before any judged file is opened.
class CheckerOptions {
 public:
  /// The most options one checker may declare.
  static constexpr std::size_t MAX_COUNT = 32;

  /// Declares `declarations` as the checker's options; fails as the class says.
  CheckerOptions(std::initializer_list<OptionDeclaration> declarations);
  CheckerOptions(const CheckerOptions&) = delete;
  CheckerOptions& operator=(const CheckerOptions&) = delete;

  /// The declarations, in the order given.
  const OptionDeclaration* begin() const { return declarations_; }
  /// The end of the declarations.
  const OptionDeclaration* end() const { return declarations_ + count_; }
  /// True when a declaration was beyond MAX_COUNT and left out.
  bool overflowed() const { return overflowed_; }

  /// The option `name` as the command line gave it: its value for an
  /// option that takes one, an empty view for a flag; nullopt when it was
  /// not given. A name this set does not declare ends the run with `fail`
  /// (the checker's own mistake).
  std::optional<std::string_view> value(std::string_view name) const;

  /// True when the option `name` was given; an undeclared name ends the run
  /// with `fail`, as for value().
  bool given(std::string_view name) const { return value(name).has_value(); }

  /// What the protocol the run speaks takes where the command line leaves
  /// a choice open; the native protocol's before start-up. Nothing fails.
  const ProtocolDefaults& defaults() const { return defaults_; }

 private:
  friend struct detail::OptionsAccess;

  struct GivenOption {
    bool given = false;
    std::string_view value;  // a view into the command line, which lives as long as the process
  };

  OptionDeclaration declarations_[MAX_COUNT] = {};
  std::size_t count_ = 0;
  bool overflowed_ = false;
  // What start-up read off the command line into this set; written once,
  // before check() runs.
  mutable GivenOption given_[MAX_COUNT] = {};
  mutable ProtocolDefaults defaults_;
};

/// The option `name` as the command line gave it, from the checker's one
/// declared set (CheckerOptions::value); a name the checker did not declare,
/// or a checker that declares no set, ends the run with `fail`.
std::optional<std::string_view> option(std::string_view name);

/// True when the option `name` was given; an undeclared name ends the run
/// with `fail`, as for option().
inline bool option_given(std::string_view name) { return option(name).has_value(); }

}  // namespace checker
