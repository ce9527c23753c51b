/*
 * Translates the server's attribute names and refusal codes into the form's enums and display
 * texts, and checks workplace passwords. Both tables follow enum order, so a table index is also
 * the enum value. The registrars let the action's signals carry these types across threads by
 * name.
 */
#include "addworkplacefields.h"

#include "passwordshelper.h"
#include "typeregistrars.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// The action's signals carry these across threads, by name.
const TypeRegistrar<AddWorkplaceFields::Type> fieldRegistrar("AddWorkplaceFields::Type");
const TypeRegistrar<AddWorkplaceErrorsFields::Type> reasonRegistrar("AddWorkplaceErrorsFields::Type");
const TypeRegistrar<AddWorkplaceFieldsErrors> s_addWorkplaceErrorsRegistrar("AddWorkplaceFieldsErrors");

struct Reason
{
    const char *code;
    const char *text;
};

// In the order of the enum.
const Reason kReasons[] = {
    {"B_WP_WRONG_PARAM", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "Invalid format")},
    {"B_WP_REQUIRED_PARAM", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "This field is required")},
    {"B_WP_LOGIN_EXISTS", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "This Email already in use")},
    {"B_WP_USED_BY_CUSTOMER",
     QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "This Email already in use as administrator")},
    {"B_WP_EXT_EXISTS", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "This extention already in use")},
    {"B_WP_WRONG_PERMISSION", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "Wrong permission")},
    {"B_WP_NAME_EXISTS", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "Name exists")},
    {"B_WRONG_PASSWORD_PATTERN", QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "Wrong password pattern")},
    {nullptr, QT_TRANSLATE_NOOP("AddWorkplaceErrorsFields", "Unknown error")},
};

// In the order of the enum.
const char *const kAttributes[] = {"wp_login", "wp_password", "wp_name", "wp_position", "wp_extention"};

} // namespace

// For example, "wp_name" sits at index 2 and gives NameField. Any other string gives InvalidField.
AddWorkplaceFields::Type AddWorkplaceFields::fromString(const QString &attribute)
{
    for (int i = 0; i < int(std::size(kAttributes)); ++i) {
        if (attribute == QLatin1String(kAttributes[i]))
            return Type(i);
    }
    return InvalidField;
}

AddWorkplaceErrorsFields::Type AddWorkplaceErrorsFields::fromString(const QString &code)
{
    // The loop stops before InvalidField (8), so the last entry, whose code is null, is never
    // compared. For example, "B_WP_EXT_EXISTS" is found at index 4 and gives ExtExistsError.
    for (int i = 0; i < InvalidField; ++i) {
        if (code == QLatin1String(kReasons[i].code))
            return Type(i);
    }
    return InvalidField;
}

QString AddWorkplaceErrorsFields::toString(Type reason)
{
    // InvalidField passes this check and gets the translated "Unknown error" text from the last
    // table entry.
    if (reason < WrongParamError || reason > InvalidField)
        return {};
    return QCoreApplication::translate("AddWorkplaceErrorsFields", kReasons[reason].text);
}

AddWorkplaceFieldsErrors workplaceFieldsErrorsOf(const QMap<QString, QString> &attributes)
{
    AddWorkplaceFieldsErrors errors;
    // Attributes outside the form are skipped. Because the result is a QMap keyed by field, each
    // field keeps a single reason.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const AddWorkplaceFields::Type field = AddWorkplaceFields::fromString(it.key());
        if (field != AddWorkplaceFields::InvalidField)
            errors.insert(field, AddWorkplaceErrorsFields::fromString(it.value()));
    }
    return errors;
}

bool isWorkplacePasswordAccepted(const QString &password)
{
    // Any PasswordsHelper result other than NoError counts as a refusal.
    return PasswordsHelper::check(password) == PasswordsHelper::NoError;
}
