/*
 * Declares the account calls of the web API. Each request class names its method and URL suffix
 * and pairs with a reply class whose readResult turns the result object into one finished signal.
 * Request parameters come from paramsJson, which only GetIMAuth extends.
 */
#pragma once

#include "kovaccountinfo.h"
#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// The SIP account, domain and password of the user's workplace.
class GetSipPasswordReply : public SecureReplyBase
{
    Q_OBJECT

public:
    // The operator's SIP login host: its accounts register on port 5075.
    static QString operatorSipLoginHost();

    // Splits account@domain. Text without an @ keeps the whole id as the account and takes the
    // domain from the product settings, and an id at the operator host gets ":5075" appended to
    // the domain.
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QString &sipAccount, const QString &sipDomain, const QString &sipPassword);
};

class GetAccountInfoReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    // Qualified from the top: inside this namespace JsonRpcApi names the client class.
    void finished(::JsonRpcApi::KovAccountInfoPtr_t pAccountInfo);
};

class BalanceReply : public SecureReplyBase
{
    Q_OBJECT

public:
    // Throws when the balance cannot be read; the double is narrowed to float for the signal.
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const float &balance, const QString &currency);
};

class GetIMAuthReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QString &authString, const QString &login, const QString &password);
};

class GetSipPassword : public SecureRequestBase<GetSipPasswordReply, true>
{
public:
    // 30000 ms, that is 30 seconds, for the transfer.
    static constexpr int kTransferTimeoutMs = 30000;
    QString methodName() const override { return QStringLiteral("getSipPassword"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetAccountInfo : public SecureRequestBase<GetAccountInfoReply, true>
{
public:
    static constexpr int kTransferTimeoutMs = 30000;
    QString methodName() const override { return QStringLiteral("getAccountInfo"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetAccountBalance : public SecureRequestBase<BalanceReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getAccountBalance"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetIMAuth : public SecureRequestBase<GetIMAuthReply, false>
{
public:
    GetIMAuth(const QString &globalId, const QString &name, int platform);

    QString methodName() const override { return QStringLiteral("getIMAuth"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    // Adds globalId, name and platform to the parameters of RequestRoot.
    QJsonObject paramsJson() const override;

private:
    QString m_globalId;
    QString m_name;
    int m_platform;
};

} // namespace JsonRpcApi::v2
