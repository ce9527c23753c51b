/*
 * Declares four calls made after the registration form: sentCustomerToCRM,
 * addNumberToRegisterZELBCustomer, getRegisterTokenByLoginPass and
 * checkRegisterZELBCustomerStatus. Each request names its method and the common address suffix.
 * Two replies rely on the base's finished() for success. The other two emit their own finished
 * with a text, and the base's finished() still follows it.
 */
#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QString>

// After the registration form: the customer's registration token, its state,
// and what is attached to the new customer. Sent without a token; each
// carries the product's owner key.
namespace JsonRpcApi::v2 {

// Success is the base's finished(); an answer whose verdict is not yes is the
// base's error(-1, "").
class AddZELBCustomerToCRMReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

// Reads the answer the same way as AddZELBCustomerToCRMReply: a yes gives the base's finished(),
// and anything else gives the protocol error.
class AddNumberToZELBCustomerReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

class GetZELBCustomerRegistrationTokenReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    // Emitted with the token before the base's parameterless finished(), which is a different
    // signal of the same name.
    void finished(const QString &registerToken);
};

class GetZELBCustomerRegistrationStatusReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    // Carries the status as the server wrote it, read as text; the base's finished() follows.
    void finished(const QString &status);
};

class AddZELBCustomerToCRM : public UnsecureRequestBase<AddZELBCustomerToCRMReply, false>
{
public:
    explicit AddZELBCustomerToCRM(const QString &registerToken)
        : m_registerToken(registerToken)
    { }

    QString methodName() const override { return QStringLiteral("sentCustomerToCRM"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_registerToken;
};

class AddNumberToZELBCustomer : public UnsecureRequestBase<AddNumberToZELBCustomerReply, false>
{
public:
    AddNumberToZELBCustomer(const QString &registerToken, const QString &number)
        : m_registerToken(registerToken)
        , m_number(number)
    { }

    QString methodName() const override { return QStringLiteral("addNumberToRegisterZELBCustomer"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_registerToken;
    QString m_number;
};

// The two requests that read pass true as the base's second template argument, while the two that
// add pass false.
class GetZELBCustomerRegistrationToken
    : public UnsecureRequestBase<GetZELBCustomerRegistrationTokenReply, true>
{
public:
    GetZELBCustomerRegistrationToken(const QString &login, const QString &password)
        : m_login(login)
        , m_password(password)
    { }

    // Sends the login and password, and its reply reads registerToken from the result.
    QString methodName() const override { return QStringLiteral("getRegisterTokenByLoginPass"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_login;
    QString m_password;
};

class GetZELBCustomerRegistrationStatus
    : public UnsecureRequestBase<GetZELBCustomerRegistrationStatusReply, true>
{
public:
    explicit GetZELBCustomerRegistrationStatus(const QString &registerToken)
        : m_registerToken(registerToken)
    { }

    // Sends only the registration token and the owner key, and its reply reads status.
    QString methodName() const override { return QStringLiteral("checkRegisterZELBCustomerStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_registerToken;
};

} // namespace JsonRpcApi::v2
