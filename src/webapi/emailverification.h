#pragma once

#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// validated() when the address may be a new customer's login; an answer
// that does not say so announces nothing of its own (the base's finished()
// follows). A refusal ends the call as error(code, reason, detail): for
// "invalid params" the reason code and the field, otherwise an empty reason
// and the server's message.
class VerifyEmailAddressReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void validated();
    void error(int code, const QString &reason, const QString &detail);
};

class VerifyEmailAddress : public UnsecureRequestBase<VerifyEmailAddressReply, false>
{
public:
    explicit VerifyEmailAddress(const QString &login)
        : m_login(login)
    { }

    QString methodName() const override { return QStringLiteral("validateZELBEmailAddress"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    const QString m_login;
};

} // namespace JsonRpcApi::v2
