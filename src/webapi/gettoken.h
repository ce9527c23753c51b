/*
 * Declares the token request, which is sent without a token, and its reply, which hands on the
 * token and the billing location.
 */
#pragma once

#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

class GetTokenReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    // billing receives the location read by readResult, which is never empty.
    void tokenReceived(const QString &token, const QString &billing);
};

class GetToken : public UnsecureRequestBase<GetTokenReply, true>
{
public:
    GetToken(const QString &userName, const QString &password, bool providerFlag);

    QString methodName() const override;
    QString urlSuffix() const override;
    QJsonObject paramsJson() const override;

    bool providerFlag() const { return m_providerFlag; }

private:
    QString m_userName;
    QString m_password;
    bool m_providerFlag;
};

} // namespace JsonRpcApi::v2
