// Linked into the library target that speaks the native protocol by default and takes --protocol=.

#include "protocol/protocols.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{false, checker::Protocol::native};
