#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QList>
#include <QString>

namespace JsonRpcApi::v2 {

// The customer's commercial state as bits of CustomerStatusFlag. Each of the
// five flags must be there; a flag given as a number or a text ("1",
// "true") counts as a boolean would.
class GetCustomerStatusReply : public SecureReplyBase
{
    Q_OBJECT

public:
    enum CustomerStatusFlag : quint32 {
        Test = 1,
        Contract = 2,
        Active = 4,
        Block = 8,
        FinBlock = 16,
    };

    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(quint32 customerStatusFlags);
};

// The services the account may use, as the server describes them.
class GetAccountServicesReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void receivedServices(const QJsonObject &serviceJson);
};

// The caller numbers the account may present.
class GetDefinedNumbersReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<QString> &numbers);
};

class SetDefinedNumberReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

class GetCustomerStatus : public SecureRequestBase<GetCustomerStatusReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getCustomerStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetAccountServices : public SecureRequestBase<GetAccountServicesReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getAvailableServicesByToken"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetDefinedNumbers : public SecureRequestBase<GetDefinedNumbersReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getCLINumbersVariants"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class SetDefinedNumber : public SecureRequestBase<SetDefinedNumberReply, true>
{
public:
    explicit SetDefinedNumber(const QString &number);

    QString methodName() const override { return QStringLiteral("setCLIAcc"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QString m_number;
};

} // namespace JsonRpcApi::v2
