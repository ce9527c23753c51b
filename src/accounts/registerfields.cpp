/*
 * Maps the attribute names in the server's registration answers to the form's fields, and
 * registers the field type so it can be sent in queued signals.
 */
#include "registerfields.h"

#include "typeregistrars.h"

namespace {
// The field crosses to the screens in queued signals, by name.
const TypeRegistrar<RegisterFields::Type> registerFieldsRegistrar("RegisterFields::Type");
} // namespace

// Anything unmatched gives InvalidField, including an empty string or a name with different case
// such as "Email".
RegisterFields::Type RegisterFields::fromString(const QString &attribute)
{
    if (attribute == QLatin1String("fio"))
        return NameField;
    if (attribute == QLatin1String("email") || attribute == QLatin1String("login"))
        return EmailField;
    if (attribute == QLatin1String("password"))
        return PasswordField;
    if (attribute == QLatin1String("phone_number"))
        return PhoneNumberField;
    if (attribute == QLatin1String("check_code"))
        return CheckCodeField;
    return InvalidField;
}
