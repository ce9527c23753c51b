#pragma once

#include "kovcontact.h"
#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// The company's workplaces, in the order of the answer. Workplaces without a
// name, or whose id is not a whole non-negative number, are left out.
class GetWorkplaceListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::KovContactContainerPtr_t &contactList);
};

// Every workplace, also those without a name, in a reduced record: the
// numbers of the three locations are not read. Workplaces whose id is not a
// whole non-negative number are left out, as in the full list.
class GetAllWorkplaceListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::KovContactContainerPtr_t &contactList);
};

class GetWorkplaceList : public SecureRequestBase<GetWorkplaceListReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getWorkplaceList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetAllWorkplaceList : public SecureRequestBase<GetAllWorkplaceListReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getWorkplaceList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("empty"), true}}; }
};

} // namespace JsonRpcApi::v2
