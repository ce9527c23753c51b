#pragma once

#include <QObject>
#include <QString>

// The fields of the self-registration form that the server can refuse.
class RegisterFields : public QObject
{
    Q_OBJECT

public:
    enum Type {
        NameField = 0,
        EmailField = 1,
        PasswordField = 2,
        PhoneNumberField = 3,
        CheckCodeField = 4,
        // An attribute the form does not have.
        InvalidField = 5,
    };
    Q_ENUM(Type)

    // The server's attribute name, compared exactly ("login" and "email" are
    // both the e-mail field: the address becomes the login).
    static Type fromString(const QString &attribute);
};
