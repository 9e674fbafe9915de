// The protocol a library target speaks: its CMake function
// (checker_add_protocol_library) names the protocol and says whether the
// build fixes it or leaves the choice to a leading --protocol=.

#include "protocol/protocols.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{CHECKER_BUILT_PROTOCOL_FIXED,
                                                                     checker::Protocol::CHECKER_BUILT_PROTOCOL};
