/*
 * A copyable description of one call holding its id, number, direction, video flag, push id and
 * diversion, with plain getters, setters and field-by-field equality. It keeps no pointer into the
 * SIP library, so it stays valid after the call is gone. Q_DECLARE_METATYPE lets QVariant hold it.
 */
#pragma once

#include "phonenumberstring.h"

#include <QMetaType>
#include <QString>

// What every call signal carries: a description outlives the call it describes
// and holds no pointer into the SIP library.
class CallDescription
{
public:
    // The explicit values and the qint32 base fix the number each direction is stored as.
    enum Direction : qint32 { OUTGOING = 0, INCOMING = 1 };

    // A default-built description has empty strings, OUTGOING direction and no video.
    CallDescription() = default;
    CallDescription(const QString &id, const PhoneNumberString &number, bool outgoing, bool hasVideo,
                    const QString &voipPushId, const QString &diversion);

    QString id() const { return m_id; }
    PhoneNumberString number() const { return m_number; }
    Direction direction() const { return m_direction; }
    // Only INCOMING counts as incoming, so a default-built description reads as outgoing.
    bool incoming() const { return m_direction == INCOMING; }
    bool hasVideo() const { return m_hasVideo; }
    QString voipPushId() const { return m_voipPushId; }
    QString diversion() const { return m_diversion; }

    void setId(const QString &id) { m_id = id; }
    void setNumber(const PhoneNumberString &number) { m_number = number; }
    void setDirection(Direction direction) { m_direction = direction; }
    void setHasVideo(bool hasVideo) { m_hasVideo = hasVideo; }
    void setVoipPushId(const QString &voipPushId) { m_voipPushId = voipPushId; }
    void setDiversion(const QString &diversion) { m_diversion = diversion; }

    // Compares all six fields, so copies of one call with different push ids or diversions are
    // unequal.
    bool operator==(const CallDescription &other) const;
    bool operator!=(const CallDescription &other) const { return !(*this == other); }

private:
    QString m_id;
    PhoneNumberString m_number;
    Direction m_direction = OUTGOING;
    bool m_hasVideo = false;
    QString m_voipPushId;
    QString m_diversion;
};

Q_DECLARE_METATYPE(CallDescription)
