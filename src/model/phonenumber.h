#pragma once

#include "phonenumberstring.h"

#include <QObject>
#include <QSharedPointer>

// One number of a contact or account, shared as QSharedPointer<PhoneNumber>.
// Never parented: the shared pointer owns it, and copies are new parentless
// objects, so no parent can delete what a pointer still holds.
class PhoneNumber : public QObject
{
    Q_OBJECT
    Q_PROPERTY(NumberType type READ type NOTIFY typeChanged)

public:
    enum NumberType { Default = 0 };
    Q_ENUM(NumberType)

    PhoneNumber();
    PhoneNumber(const QString &number, const QString &dtmf, const QString &description, const qint64 &id);
    // From the stored form "number,dtmf" (see phoneWithDtmf()).
    PhoneNumber(const qint64 &id, const QString &storedNumber, const QString &description);
    PhoneNumber(const PhoneNumber &other);
    // Copies the values; emits nothing.
    PhoneNumber &operator=(const PhoneNumber &other);
    ~PhoneNumber() override = default;

    qint64 id() const { return m_id; }
    const PhoneNumberString &number() const { return m_number; }
    NumberType type() const { return m_type; }
    const QString &description() const { return m_description; }
    const QString &dtmf() const { return m_dtmf; }

    // The stored form: the number, then "," and the DTMF digits when there are any.
    QString phoneWithDtmf() const;

    static QString phoneWithPlus(const QString &text);
    // Removes every "+", wherever it stands.
    static QString phoneWithoutPlus(QString text);

signals:
    void typeChanged();

private:
    qint64 m_id = 0;
    PhoneNumberString m_number;
    NumberType m_type = Default;
    QString m_description;
    QString m_dtmf;
};

using PhoneNumberPtr = QSharedPointer<PhoneNumber>;
using PhoneNumberConstPtr = QSharedPointer<const PhoneNumber>;
