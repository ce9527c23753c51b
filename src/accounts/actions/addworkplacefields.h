#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The fields of the workplace form that the server can refuse.
class AddWorkplaceFields : public QObject
{
    Q_OBJECT

public:
    enum Type {
        LoginField = 0,
        PasswordField = 1,
        NameField = 2,
        PositionField = 3,
        ExtentionField = 4,
        InvalidField = 5,
    };
    Q_ENUM(Type)

    // The server's attribute name ("wp_login", ...); InvalidField for any other.
    static Type fromString(const QString &attribute);
};

// Why the server refused a field of the workplace form.
class AddWorkplaceErrorsFields : public QObject
{
    Q_OBJECT

public:
    enum Type {
        WrongParamError = 0,
        RequiredParamError = 1,
        LoginExistsError = 2,
        UsedByCustomerError = 3,
        ExtExistsError = 4,
        WrongPermissionError = 5,
        NameExistsError = 6,
        WrongPasswordPattern = 7,
        InvalidField = 8,
    };
    Q_ENUM(Type)

    // The server's code ("B_WP_WRONG_PARAM", ...); InvalidField for any other.
    static Type fromString(const QString &code);
    // The text shown under the field; empty for a value outside the enum.
    static QString toString(Type reason);
};

// Field to reason, at most one reason per field.
using AddWorkplaceFieldsErrors = QMap<AddWorkplaceFields::Type, AddWorkplaceErrorsFields::Type>;

// The refusals the server named, from attribute name to code: attributes
// outside the form are left out, unknown codes become InvalidField.
AddWorkplaceFieldsErrors workplaceFieldsErrorsOf(const QMap<QString, QString> &attributes);

// Whether a workplace password keeps the password policy: 8 to 16 of the
// digits, Latin letters and "[]!#()+_{}.-", with a letter, a digit and a
// capital letter among them.
bool isWorkplacePasswordAccepted(const QString &password);
