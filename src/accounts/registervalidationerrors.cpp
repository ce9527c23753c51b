/*
 * Turns the server's refusal of a registration form into per-field reasons for the screens.
 * fromString() looks up each error code in a fixed table, and toString() gives the translated text
 * for a reason. registerValidationFieldsErrors() combines them with RegisterFields::fromString()
 * to build the map the screens receive. The two registrars let both types travel in queued
 * signals.
 */
#include "registervalidationerrors.h"

#include "typeregistrars.h"

#include <QHash>

namespace {
// Both cross to the screens in queued signals, by name.
const TypeRegistrar<RegisterValidationErrors::Type>
    s_registerValidationErrorsRegistrar("RegisterValidationErrors::Type");
const TypeRegistrar<RegisterValidationFieldsErrors> fieldsErrorsRegistrar("RegisterValidationFieldsErrors");
} // namespace

RegisterValidationErrors::Type RegisterValidationErrors::fromString(const QString &code)
{
    // Built once, on the first call. Several codes share one reason: both login-exists codes give
    // CustomerLoginExistsError, and the quota code and the customer-number-limit code both give
    // PhoneNumberQuotaExceededError.
    static const QHash<QString, Type> errors {
        {QStringLiteral("B_PHONE_NUMBER_INVALID"), PhoneNumberInvalidError},
        {QStringLiteral("B_NUMBER_ALREADY_USED"), NumberAlreadyUsedError},
        {QStringLiteral("B_CUSTOMER_LOGIN_INVALID"), CustomerLoginInvalidError},
        {QStringLiteral("B_CUSTOMER_LOGIN_EXISTS_TLPRO"), CustomerLoginExistsError},
        {QStringLiteral("B_CUSTOMER_LOGIN_EXISTS"), CustomerLoginExistsError},
        {QStringLiteral("B_PASSWORD_NOT_STRICT"), PasswordNotStrictError},
        {QStringLiteral("B_PHONE_NUMBER_QUOTA_EXCEEDED"), PhoneNumberQuotaExceededError},
        {QStringLiteral("B_CUSTOMER_NUMBER_LIMIT_REACHED"), PhoneNumberQuotaExceededError},
        {QStringLiteral("B_STRING_LENGTH_INVALID"), StringLengthInvalidError},
        {QStringLiteral("E_EMAIL_INVALID"), EmailInvalidError},
        {QStringLiteral("V_REQUIRED_BLANK"), RequiredBlankError},
        {QStringLiteral("B_CHECK_CODE_INVALID"), CheckCodeInvalidError},
    };
    // A missing key, including an empty code, falls back to UnknownError.
    return errors.value(code, UnknownError);
}

QString RegisterValidationErrors::toString(Type error)
{
    switch (error) {
    case PhoneNumberInvalidError:
        return tr("Phone number invalid");
    case NumberAlreadyUsedError:
        return tr("Number already used");
    case CustomerLoginInvalidError:
        return tr("Customer login invalid");
    case CustomerLoginExistsError:
        return tr("Customer login exists");
    case PasswordNotStrictError:
        return tr("Password not strict");
    case PhoneNumberQuotaExceededError:
        return tr("Phone number quota exceeded");
    case StringLengthInvalidError:
        return tr("String length invalid");
    case EmailInvalidError:
        return tr("Email invalid");
    case RequiredBlankError:
        return tr("Required blank");
    case CheckCodeInvalidError:
        return tr("Check code invalid");
    // UnknownError, and any value cast from outside the enumerators, both fall through to the
    // generic text below.
    case UnknownError:
        break;
    }
    return tr("Unknown error");
}

RegisterValidationFieldsErrors registerValidationFieldsErrors(const QMap<QString, QString> &attributeCodes)
{
    RegisterValidationFieldsErrors errors;
    // As an example, {"email": "E_EMAIL_INVALID", "login": "B_CUSTOMER_LOGIN_EXISTS"} first stores
    // EmailInvalidError for EmailField. The next insert then replaces it with
    // CustomerLoginExistsError.
    for (auto it = attributeCodes.cbegin(); it != attributeCodes.cend(); ++it) {
        const RegisterFields::Type field = RegisterFields::fromString(it.key());
        // Unknown attributes are dropped rather than stored under InvalidField, so every key in
        // the result is a field the form can show.
        if (field != RegisterFields::InvalidField)
            errors.insert(field, RegisterValidationErrors::fromString(it.value()));
    }
    return errors;
}
