// SIP addresses and dial links over arbitrary text: the identity splitter and
// number cleaners of the engine, and the tel:/callto:/sip: links the main
// window dials.
#include "diallink.h"
#include "phonenumberconverters.h"
#include "sipaddressutils.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProxyToUserDomainConverter identity(text);
    if (identity.isValid() && (identity.user().isEmpty() || identity.domain().isEmpty()))
        std::abort();
    Q_UNUSED(phoneRemoveCheckPlus(text));
    Q_UNUSED(phoneRemoveCheckPrefix(text));
    Q_UNUSED(phoneRemoveWrapper(text));
    Q_UNUSED(phoneAddCheckPlus(text));

    for (const char *scheme : {"tel:", "callto:", "sip:", "zelbusiness://", ""}) {
        const QString number = DialLink::numberOf(QString::fromLatin1(scheme) + text);
        Q_UNUSED(QString(PhoneNumberConverters::ToBriefFormat(number)));
    }
    return 0;
}
