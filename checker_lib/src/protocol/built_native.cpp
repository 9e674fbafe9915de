// Linked into the library target that speaks the native protocol by default and takes --protocol=.

#include "protocol_run.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{false, checker::Protocol::native};
