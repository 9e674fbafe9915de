// Linked into the library target that speaks the ejudge protocol only.

#include "protocol/protocols.h"

const checker::detail::BuiltProtocol checker::detail::built_protocol{true, checker::Protocol::ejudge};
