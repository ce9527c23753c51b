#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QString>

// Bases of the requests that register this installation's push token with
// the operator. A desktop build has no push service, so nothing derives from
// them yet; they fix the parameters and the reading of the answer.
namespace JsonRpcApi::v2::PushToken {

// success() when the server confirms; a server error as the server wrote it.
class BaseReply : public SecureReplyBaseWithResult
{
    Q_OBJECT

public:
    void readError(const QJsonObject &error) override;
};

// deviceId: the installation's id from the settings store; deviceToken: the
// push token the device was given. A subclass names the method.
template<bool Resend> class Base : public SecureRequestBase<BaseReply, Resend>
{
public:
    Base(const QString &deviceId, const QString &deviceToken)
        : m_deviceId(deviceId)
        , m_deviceToken(deviceToken)
    { }

    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override
    {
        QJsonObject params = RequestRoot::paramsJson();
        params.insert(QStringLiteral("device_type"), QStringLiteral("desktop"));
        params.insert(QStringLiteral("device_id"), m_deviceId);
        params.insert(QStringLiteral("device_token"), m_deviceToken);
        return params;
    }

private:
    QString m_deviceId;
    QString m_deviceToken;
};

} // namespace JsonRpcApi::v2::PushToken

// Registering a device's push token for a new customer, by the customer's
// registration token and without the API token. A subclass names the method.
namespace JsonRpcApi::v2::PushToken::Registration {

// ok() when the server confirms; otherwise error(-1, ""). A server error as
// the server wrote it.
class BaseReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void ok();
};

// The device token and its type are sent only when there is a device token.
class Base : public UnsecureRequestBase<BaseReply, false>
{
public:
    Base(const QString &registerToken, const QString &deviceToken)
        : m_registerToken(registerToken)
        , m_deviceToken(deviceToken)
    { }

    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

protected:
    const QString m_registerToken;
    const QString m_deviceToken;
};

} // namespace JsonRpcApi::v2::PushToken::Registration
