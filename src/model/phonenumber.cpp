/*
 * Implements PhoneNumber's construction, copying and its stored "number,dtmf" form. Every
 * constructor passes a null parent, and copying takes only the five value members. The QObject
 * side of a copy is therefore new: it takes over no object name, parent or connections.
 */
#include "phonenumber.h"

#include "typeregistrars.h"

namespace {

const QmlUncreatableTypeRegistrar<PhoneNumber>
    s_phoneNumberRegistrar("ZEL.ViewModel", 1, 0, "PhoneNumber", "PhoneNumber need just use NumberType enum");

} // namespace

PhoneNumber::PhoneNumber()
    : QObject(nullptr)
{ }

PhoneNumber::PhoneNumber(const QString &number, const QString &dtmf, const QString &description,
                         const qint64 &id)
    : QObject(nullptr)
    , m_id(id)
    , m_number(number)
    , m_description(description)
    , m_dtmf(dtmf)
{ }

PhoneNumber::PhoneNumber(const qint64 &id, const QString &storedNumber, const QString &description)
    : QObject(nullptr)
    , m_id(id)
    , m_description(description)
{
    // Split once: everything after the first comma is the DTMF tail, as the
    // number parser reads it, so a stored tail with commas survives a round trip.
    const qsizetype comma = storedNumber.indexOf(u',');
    // "123,45,6" gives the number "123" and the DTMF "45,6". Without a comma, the whole text is
    // the number and the DTMF stays empty.
    m_number = comma < 0 ? storedNumber : storedNumber.left(comma);
    if (comma >= 0)
        m_dtmf = storedNumber.mid(comma + 1);
}

PhoneNumber::PhoneNumber(const PhoneNumber &other)
    : QObject(nullptr)
    , m_id(other.m_id)
    , m_number(other.m_number)
    , m_type(other.m_type)
    , m_description(other.m_description)
    , m_dtmf(other.m_dtmf)
{ }

PhoneNumber &PhoneNumber::operator=(const PhoneNumber &other)
{
    if (this == &other)
        return *this;
    m_number = other.m_number;
    m_description = other.m_description;
    m_type = other.m_type;
    m_dtmf = other.m_dtmf;
    m_id = other.m_id;
    return *this;
}

QString PhoneNumber::phoneWithDtmf() const
{
    if (m_dtmf.isEmpty())
        return m_number;
    return m_number + u',' + m_dtmf;
}

QString PhoneNumber::phoneWithPlus(const QString &text)
{
    if (text.startsWith(u'+'))
        return text;
    // "79001234567" gives "+79001234567". A text already starting with "+" comes back unchanged,
    // and an empty text gives "+".
    return QStringLiteral("+%1").arg(text);
}

QString PhoneNumber::phoneWithoutPlus(QString text)
{
    return text.remove(u'+');
}
