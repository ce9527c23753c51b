/*
 * Hands the library's parser only the bytes up to the first empty line, inside a pool pushed for
 * this call, and counts the section whole only when a message comes back having consumed all of
 * them.
 */
#include "sipparserprobe.h"

#include <belle-sip/belle-sip.h>

namespace SipParserProbe {

bool readsWholeHeaderSection(QByteArrayView message)
{
    constexpr QByteArrayView endOfHeaders("\r\n\r\n");
    const qsizetype end = message.indexOf(endOfHeaders);
    if (end < 0)
        return false;
    // The four bytes of the empty line belong to the section: an empty line found at offset 200
    // gives 204 bytes to parse.
    const qsizetype headerBytes = end + endOfHeaders.size();
    // The parser's objects are born unowned; the pool takes and frees them.
    belle_sip_object_pool_t *pool = belle_sip_object_pool_push();
    size_t parsedBytes = 0;
    const belle_sip_message_t *parsed =
        belle_sip_message_parse_raw(message.data(), size_t(headerBytes), &parsedBytes);
    const bool whole = parsed != nullptr && parsedBytes == size_t(headerBytes);
    belle_sip_object_unref(pool);
    return whole;
}

} // namespace SipParserProbe
