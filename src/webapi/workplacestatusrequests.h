#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QStringList>
#include <QVariant>

namespace JsonRpcApi::v2 {

// The creation progress of workplaces the server is still making: one object
// per workplace with "creating_token", "percent" and "workplace_id".
class GetAddWorkplaceStatusReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<QVariant> &statuses);
};

class GetAddWorkplaceStatus : public SecureRequestBase<GetAddWorkplaceStatusReply, false>
{
public:
    explicit GetAddWorkplaceStatus(QStringList tokens)
        : m_tokens(std::move(tokens))
    { }
    QString methodName() const override { return QStringLiteral("getAddWorkplaceStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QStringList m_tokens;
};

} // namespace JsonRpcApi::v2
