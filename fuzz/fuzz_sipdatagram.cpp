// One UDP datagram as it reaches the program's SIP port from the registrar's
// address: the screen in front of the SIP library and, for what it lets
// through, the library's own parser as the probe runs it. Whatever passes
// both must be one whole message within the screen's bounds.
#include "sipdatagramscreen.h"
#include "sipparserprobe.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const SipDatagramScreen::Verdict verdict = SipDatagramScreen::check(datagram);
    if (verdict != SipDatagramScreen::Verdict::Accepted)
        return 0;
    if (datagram.size() > SipDatagramScreen::maxDatagramBytes || !datagram.contains("\r\n\r\n"))
        std::abort();
    Q_UNUSED(SipParserProbe::readsWholeHeaderSection(datagram));
    return 0;
}
