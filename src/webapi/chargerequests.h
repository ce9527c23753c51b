#pragma once

#include "charge.h"
#include "replybase.h"
#include "requestroot.h"

// What the customer is charged per product, and what remains of the minute
// and message options.
namespace JsonRpcApi::v2 {

// The translated display title of a product key; an unknown key as it is.
QString productTitle(const QString &productKey);

// One charge per product of "charges"."detail" (in key order) and the total.
// Amounts come as numbers or numeric texts; one that is neither makes the
// answer an error. Missing members are logged and read as nothing.
class GetCustomerChargesReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const Charge::ChargeList &charges, const Money &total);
};

// Thresholds and remains as counts (JSON numbers or texts of digits); a
// missing one is 0, one that is no count makes the answer an error.
class GetCustomerOptionsRemainsReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(int minutesThreshold, int minutesRemaining, int messagesThreshold, int messagesRemaining);
};

class GetCustomerCharges : public SecureRequestBase<GetCustomerChargesReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getCustomerCharges"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetCustomerOptionsRemains : public SecureRequestBase<GetCustomerOptionsRemainsReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getCustomerOptionsRemains"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2
