#pragma once

// Interim stand-in until the domain model's number type is on main.
#include <QMetaType>
#include <QString>

class PhoneNumberString : public QString
{
public:
    PhoneNumberString() = default;
    PhoneNumberString(const QString &text)
        : QString(text)
    { }
};
Q_DECLARE_METATYPE(PhoneNumberString)
