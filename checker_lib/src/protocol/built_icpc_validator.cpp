// Linked into the library target of ICPC input validators.

#include "protocol/protocols.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{true, checker::Protocol::icpc_validator};
