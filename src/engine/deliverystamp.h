#pragma once

#include "messagedescriber.h"

#include <QString>

// Delivery stamps: a short prefix of a text message that carries a message id
// ("DELIV_ID:id=42:") or the acceptance of one ("DELIV_OK:id=42:").
namespace Delivery {

class Marker
{
public:
    Marker() = default;
    Marker(const QString &marker, unsigned value);

    QString marker() const { return m_marker; }
    unsigned value() const { return m_value; }
    void setMarker(const QString &marker) { m_marker = marker; }
    void setValue(const unsigned &value) { m_value = value; }

private:
    QString m_marker;
    quint32 m_value = 0;
};

class Stamp
{
public:
    Stamp() = default;
    // Reads a stamp at the very start of the text; anything after it is ignored.
    // Text without a well-formed stamp gives an empty marker and the value 0.
    explicit Stamp(const QString &text);

    operator QString() const;
    bool isMyType(const Marker &other) const { return m_marker == other.marker(); }
    bool isMyType(const Stamp &other) const { return m_marker == other.m_marker; }

    QString marker() const { return m_marker; }
    unsigned value() const { return m_value; }

    static const QString kIdMarker;
    static const QString kAcceptMarker;

protected:
    Stamp(const QString &marker, unsigned value);

    QString m_marker;
    quint32 m_value = 0;
};

class OutgoingStamp : public Stamp
{
public:
    OutgoingStamp();
    explicit OutgoingStamp(unsigned value);
};

class IncomingStamp : public Stamp
{
public:
    IncomingStamp();
    explicit IncomingStamp(const QString &text);
};

class AcceptStamp : public Stamp
{
public:
    AcceptStamp();
    explicit AcceptStamp(unsigned value);
    explicit AcceptStamp(const QString &text);
};

// A received message turned into its acceptance reply: the same peer and id,
// the text replaced by the acceptance stamp of the id.
class Confirmer : public MessageDescriber
{
public:
    explicit Confirmer(const MessageDescriber &message);

private:
    void FormatConfirmMessage();
};

} // namespace Delivery
