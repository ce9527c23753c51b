#pragma once

#include "payment.h"
#include "replybase.h"
#include "requestroot.h"

// What the customer owes, has paid, and whether its contract is signed.
namespace JsonRpcApi::v2 {

// The amount due ("need_pay", a JSON number or a numeric text) and its
// currency; an answer without a readable amount is an error, never a debt of 0.
class GetFinancialDebtReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(float debt, const QString &currency);
};

// The payments in the server's order. A payment without a readable amount or
// time is left out (and logged), the others are kept.
class GetPaymentHistoryReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::PaymentList &payments);
};

// Signed only when "isContractSigned" is the number 1.
class CheckAccountContractSignedReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(bool isContractSigned);
};

// Blocked only when "blocked" is the number 1. No request of the client is
// answered by it.
class CheckAccountFinanciallyBlockedReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(bool isBlocked);
};

// The same method as GetAccountBalance: with "need_pay" the server answers
// with the amount due.
class GetFinancialDebt : public SecureRequestBase<GetFinancialDebtReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getAccountBalance"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("need_pay"), true}}; }
};

class GetPaymentHistory : public SecureRequestBase<GetPaymentHistoryReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getPaymentHistory"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class CheckAccountContractSigned : public SecureRequestBase<CheckAccountContractSignedReply, true>
{
public:
    static constexpr int kTransferTimeoutMs = 10000;
    QString methodName() const override { return QStringLiteral("getClientContractAndTestStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2
