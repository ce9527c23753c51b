#pragma once

#include <QByteArrayView>

// Asks the SIP library's own parser whether it reads a message's header
// section to its end. When it stops short, the library's reader keeps the
// half-parsed message and frees it twice later ("Object freed twice or
// corrupted"), once the rest of the datagram is trashed as garbage; such a
// datagram must not reach it. The textual screen runs first: the parser is
// only handed header sections within its bounds.
namespace SipParserProbe {

// `message` starts with the start line and ends anywhere after the empty
// line that closes its header section.
bool readsWholeHeaderSection(QByteArrayView message);

} // namespace SipParserProbe
