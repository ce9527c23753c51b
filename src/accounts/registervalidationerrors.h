#pragma once

#include "registerfields.h"

#include <QMap>
#include <QObject>
#include <QString>

// Why the server refused a field of the self-registration form.
class RegisterValidationErrors : public QObject
{
    Q_OBJECT

public:
    enum Type {
        PhoneNumberInvalidError = 0,
        NumberAlreadyUsedError = 1,
        CustomerLoginInvalidError = 2,
        CustomerLoginExistsError = 3,
        PasswordNotStrictError = 4,
        PhoneNumberQuotaExceededError = 5,
        StringLengthInvalidError = 6,
        EmailInvalidError = 7,
        RequiredBlankError = 8,
        CheckCodeInvalidError = 9,
        UnknownError = 10,
    };
    Q_ENUM(Type)

    // The server's error code, compared exactly; anything else is UnknownError.
    static Type fromString(const QString &code);
    // The text the registration screens show, translated.
    static QString toString(Type error);
};

// At most one reason per field, in field order.
using RegisterValidationFieldsErrors = QMap<RegisterFields::Type, RegisterValidationErrors::Type>;

// The refused fields of a form answer (server attribute to error code) as the
// screens know them. Attributes are taken in their text order, so when two
// name the same field the later one wins ("login" over "email"); attributes
// the form does not have are left out, which may leave the map empty.
RegisterValidationFieldsErrors registerValidationFieldsErrors(const QMap<QString, QString> &attributeCodes);
