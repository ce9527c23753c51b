#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A new customer's self-registration against the demo company: the mobile
// number, the SMS check code, the form, and a registration whose set-up on
// the server runs through the operator's steps over several status
// questions before it is done. A completed registration signs in with its
// login and password from then on.
//
// The codes come from the company's data, in turn: the n-th SMS to a number
// carries the n-th code, and only the latest one sent to a number is good
// (an earlier one has expired). A number sent nothing in this run accepts
// the first code, the one an earlier run sent it.
class DemoRegistration
{
public:
    // Called once a registration completes, with the new customer's form.
    using Completed = std::function<void(const QJsonObject &registration)>;
    // Whether a login already belongs to someone.
    using LoginTaken = std::function<bool(const QString &login)>;

    DemoRegistration(QStringList checkCodes, LoginTaken loginTaken, Completed completed);

    QJsonObject validatePhoneNumber(const QJsonObject &params) const;
    QJsonObject sendCheckCode(const QJsonObject &params);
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
    // The digits that name a number, however it was written.
    static QString numberKey(const QString &text);
    // The code good for a number now.
    QString currentCode(const QString &phone) const;
    QList<std::pair<QString, QString>> formErrors(const QJsonObject &params, bool withFullName) const;
    Registration *find(const QString &token);
    const Registration *find(const QString &token) const;

    QStringList m_checkCodes;
    // How many SMS each number has been sent in this run.
    QHash<QString, int> m_codesSent;
    LoginTaken m_loginTaken;
    Completed m_completed;
    QList<Registration> m_registrations;
};
