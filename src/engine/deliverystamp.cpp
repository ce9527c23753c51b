/*
 * Builds and reads delivery stamps: a typed marker, an id, and their text form "MARKER:id=N:". The
 * subclasses fix the marker or parse received text. Confirmer turns a received message into its
 * reply by stamping the message's own id with the acceptance marker.
 */
#include "deliverystamp.h"

#include <QRegularExpression>

#include <limits>

namespace Delivery {

const QString Stamp::kIdMarker = QStringLiteral("DELIV_ID");
const QString Stamp::kAcceptMarker = QStringLiteral("DELIV_OK");

Marker::Marker(const QString &marker, unsigned value)
    : m_marker(marker)
    , m_value(value)
{ }

Stamp::Stamp(const QString &marker, unsigned value)
    : m_marker(marker)
    , m_value(value)
{ }

Stamp::Stamp(const QString &text)
{
    // The marker is any eight characters, which both DELIV_ID and DELIV_OK fill exactly; e.g.
    // "DELIV_OK:id=42:hi" gives marker DELIV_OK and value 42.
    static const QRegularExpression pattern(QStringLiteral("^(.{8}):id=(\\d+):"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return;
    m_marker = match.captured(1);
    bool inRange = false;
    const qulonglong value = match.captured(2).toULongLong(&inRange);
    // An id that does not fit is no id: 0, never a truncated number.
    m_value = inRange && value <= std::numeric_limits<quint32>::max() ? quint32(value) : 0;
}

Stamp::operator QString() const
{
    return QStringLiteral("%1:id=%2:").arg(m_marker).arg(m_value);
}

OutgoingStamp::OutgoingStamp()
    : Stamp(kIdMarker, 0)
{ }

OutgoingStamp::OutgoingStamp(unsigned value)
    : Stamp(kIdMarker, value)
{ }

IncomingStamp::IncomingStamp()
    : Stamp(kIdMarker, 0)
{ }

IncomingStamp::IncomingStamp(const QString &text)
    : Stamp(text)
{ }

AcceptStamp::AcceptStamp()
    : Stamp(kAcceptMarker, 0)
{ }

AcceptStamp::AcceptStamp(unsigned value)
    : Stamp(kAcceptMarker, value)
{ }

AcceptStamp::AcceptStamp(const QString &text)
    : Stamp(text)
{ }

Confirmer::Confirmer(const MessageDescriber &message)
    : MessageDescriber(message)
{
    FormatConfirmMessage();
}

void Confirmer::FormatConfirmMessage()
{
    // Only the text is replaced; everything else stays as copied from the received message.
    SetMessage(AcceptStamp(unsigned(GetMessageUId())));
}

} // namespace Delivery
