#include <array>

#include "checker/escape.h"
#include "protocol.h"

namespace checker::cases {

namespace {

// A new protocol is one more row: its name and its run function.
constexpr std::array PROTOCOLS = {
    Protocol{"native", run_native},
    Protocol{"icpc", run_icpc},
    Protocol{"cms", run_cms},
    Protocol{"ejudge", run_ejudge},
};

}  // namespace

std::span<const Protocol> protocols() { return PROTOCOLS; }

std::string shown(std::string_view bytes) {
  std::string text = "\"";
  append_escaped(bytes, text);
  return text + "\"";
}

}  // namespace checker::cases
