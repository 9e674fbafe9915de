// Linked into the library target that speaks the ICPC protocol only.

#include "protocol/protocols.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{true, checker::Protocol::icpc};
