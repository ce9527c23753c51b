#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QMap>
#include <QString>

// A new customer's self-registration: the mobile number and its SMS check
// code, then the registration form. Sent without a token; each carries the
// product's owner key.
namespace JsonRpcApi::v2 {

// succeeded() or failed() by the answer's verdict. A refused number arrives
// as error(code, dataCode, dataAttribute): for "invalid params" the reason
// and the field, for any other server error an empty reason and the server's
// message. Other failures come through the base's error(int, QString).
class ValidateRegisterPhoneNumberReply : public UnsecureSuccessReply
{
    Q_OBJECT

public:
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void error(int code, const QString &dataCode, const QString &dataAttribute);
};

class SendSMSCheckCodeReply : public UnsecureSuccessReply
{
    Q_OBJECT
};

class VerifySMSCheckCodeReply : public UnsecureSuccessReply
{
    Q_OBJECT
};

// Success is the base's finished(). Refused fields arrive as error(code,
// fields) (field to reason, filled for "invalid params"), as does an answer
// whose verdict is not yes (code -1, no fields).
class ValidateZELBCustomerReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void error(int code, const QMap<QString, QString> &validationErrors);
};

// The registration token of the new customer; refused fields as in
// ValidateZELBCustomerReply.
class RegisterZELBCustomerReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(const QString &registerToken);
    void error(int code, const QMap<QString, QString> &validationErrors);
};

class ValidateRegisterPhoneNumber : public UnsecureRequestBase<ValidateRegisterPhoneNumberReply, false>
{
public:
    explicit ValidateRegisterPhoneNumber(const QString &phoneNumber)
        : m_phoneNumber(phoneNumber)
    { }

    QString methodName() const override { return QStringLiteral("validateZELBPhoneNumber"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_phoneNumber;
};

class SendSMSCheckCode : public UnsecureRequestBase<SendSMSCheckCodeReply, false>
{
public:
    explicit SendSMSCheckCode(const QString &phoneNumber)
        : m_phoneNumber(phoneNumber)
    { }

    QString methodName() const override { return QStringLiteral("sendZELBSMSCheckCode"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_phoneNumber;
};

class VerifySMSCheckCode : public UnsecureRequestBase<VerifySMSCheckCodeReply, false>
{
public:
    VerifySMSCheckCode(const QString &phoneNumber, const QString &checkCode)
        : m_phoneNumber(phoneNumber)
        , m_checkCode(checkCode)
    { }

    QString methodName() const override { return QStringLiteral("validateZELBSMSCheckCode"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_phoneNumber;
    QString m_checkCode;
};

class ValidateZELBCustomer : public UnsecureRequestBase<ValidateZELBCustomerReply, false>
{
public:
    ValidateZELBCustomer(const QString &fullName, const QString &login, const QString &password,
                         const QString &phoneNumber, const QString &checkCode);

    QString methodName() const override { return QStringLiteral("validateRegisterZELBCustomer"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_fullName;
    QString m_login;
    QString m_password;
    QString m_phoneNumber;
    QString m_checkCode;
};

// "device_token" is sent only when there is one.
class RegisterZELBCustomer : public UnsecureRequestBase<RegisterZELBCustomerReply, false>
{
public:
    RegisterZELBCustomer(const QString &login, const QString &password, const QString &phoneNumber,
                         const QString &checkCode, const QString &bundleName, const QString &deviceToken,
                         const QString &googleId);

    QString methodName() const override { return QStringLiteral("registerZELBCustomerV2"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_login;
    QString m_password;
    QString m_phoneNumber;
    QString m_checkCode;
    QString m_bundleName;
    QString m_deviceToken;
    QString m_googleId;
};

} // namespace JsonRpcApi::v2
