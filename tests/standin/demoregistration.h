#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// A new customer's self-registration against the demo company: the mobile
// number, the SMS check code (fixed by the company's data), the form, and a
// registration that completes over three status questions. A completed
// registration signs in with its login and password from then on.
class DemoRegistration
{
public:
    // Called once a registration completes, with the new customer's form.
    using Completed = std::function<void(const QJsonObject &registration)>;
    // Whether a login already belongs to someone.
    using LoginTaken = std::function<bool(const QString &login)>;

    DemoRegistration(QString checkCode, LoginTaken loginTaken, Completed completed);

    QJsonObject validatePhoneNumber(const QJsonObject &params) const;
    QJsonObject sendCheckCode(const QJsonObject &params) const;
    QJsonObject verifyCheckCode(const QJsonObject &params) const;
    QJsonObject validateCustomer(const QJsonObject &params) const;
    QJsonObject registerCustomer(const QJsonObject &params);
    QJsonObject sendToCrm(const QJsonObject &params) const;
    QJsonObject addNumber(const QJsonObject &params);
    QJsonObject registrationToken(const QJsonObject &params) const;
    QJsonObject registrationStatus(const QJsonObject &params);
    // The chosen number: "not exists" until one is added, "buying" while the
    // registration runs, "exists" once it completed.
    QJsonObject numberStatus(const QJsonObject &params) const;

private:
    struct Registration
    {
        QString token;
        QJsonObject form;
        int step = 0;
    };

    static bool isPhoneNumber(const QString &text);
    QList<std::pair<QString, QString>> formErrors(const QJsonObject &params, bool withFullName) const;
    Registration *find(const QString &token);
    const Registration *find(const QString &token) const;

    QString m_checkCode;
    LoginTaken m_loginTaken;
    Completed m_completed;
    QList<Registration> m_registrations;
};
