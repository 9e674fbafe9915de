/*
 * Settles which protocol the run speaks, from the build's choice and an optional leading option.
 * One table serves both directions, name to protocol and protocol to name.
 */
#include <string_view>

#include "checker/protocol.h"
#include "run/end_run.h"
#include "protocol_run.h"
#include "run/run_context.h"

namespace checker {

namespace {

constexpr std::string_view OPTION = "--protocol=";

struct NamedProtocol {
  std::string_view name;
  Protocol protocol;
  // False keeps an entry nameable by protocol_name while choose_protocol refuses it.
  bool chosen_at_run_time;
};

constexpr NamedProtocol PROTOCOLS[] = {
    {"native", Protocol::native, true},
    {"icpc", Protocol::icpc, true},
    {"cms", Protocol::cms, true},
    {"ejudge", Protocol::ejudge, true},
    // A validator is a program of its own, not a checker run another way.
    {"icpc-validator", Protocol::icpc_validator, false},
};

}  // namespace

Protocol active_protocol() { return detail::this_run().protocol.protocol; }

std::string_view protocol_name(Protocol protocol) {
  for (const NamedProtocol& named : PROTOCOLS)
    if (named.protocol == protocol) return named.name;
  return "native";
}

detail::Language detail::language_named(std::string_view value) {
  // Anything but exactly "ru", an empty value included, means English.
  return value == "ru" ? Language::russian : Language::english;
}

detail::ChosenProtocol detail::choose_protocol(int argument_count, char** arguments,
                                               BuiltProtocol built) {
  ChosenProtocol chosen{built.protocol, argument_count, arguments};
  // A fixed build leaves the option in place as an ordinary first argument.
  if (built.fixed || argument_count < 2 || arguments[1] == nullptr) return chosen;
  std::string_view first = arguments[1];
  if (!first.starts_with(OPTION)) return chosen;
  std::string_view name = first.substr(OPTION.size());
  for (const NamedProtocol& named : PROTOCOLS) {
    if (named.name != name || !named.chosen_at_run_time) continue;
    // Argument 0 takes the option's place, so the rest reads as if it had
    // never been there.
    arguments[1] = arguments[0];
    // For `checker --protocol=cms in ans out` the count drops from 5 to 4 and the shifted array
    // reads `checker in ans out`.
    return {named.protocol, argument_count - 1, arguments + 1};
  }
  // Reached for an empty or unlisted name, and for icpc-validator too.
  Finding unknown;
  unknown.text = LibraryText::unknown_protocol;
  unknown.text_argument = name;
  end_run(unknown);
}

}  // namespace checker
