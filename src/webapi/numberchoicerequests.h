#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace JsonRpcApi {

// Numbers offered in a region, as texts.
using KovRegionNumbers = QList<QString>;

// The state of the number a new customer chose while registering.
class KovClientAbcNumberStatus
{
    Q_GADGET

public:
    enum Type { Undefined = 0, Buying = 1, NotExists = 2, Exists = 3 };
    Q_ENUM(Type)

    // "buying", "not exists" and "exists" in any letter case; Undefined for
    // every other text.
    static Type fromString(const QString &text);
};

} // namespace JsonRpcApi

namespace JsonRpcApi::v2 {

// The numbers of the answer's "number_list" that name both a number and its type.
class GetRegionNumbersReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::KovRegionNumbers &numbers);
};

class GetZELBCustomerAbcNumberStatusReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(::JsonRpcApi::KovClientAbcNumberStatus::Type status);
};

// Up to thirty numbers that can be taken in a region.
class GetRegionNumbers : public UnsecureRequestBase<GetRegionNumbersReply, false>
{
public:
    static constexpr int kLimit = 30;

    explicit GetRegionNumbers(const QString &region)
        : m_region(region)
    { }

    QString methodName() const override { return QStringLiteral("getNewSipNumber"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    const QString m_region;
};

// The registration token identifies the new customer.
class GetZELBCustomerAbcNumberStatus : public UnsecureRequestBase<GetZELBCustomerAbcNumberStatusReply, true>
{
public:
    explicit GetZELBCustomerAbcNumberStatus(const QString &registerToken)
        : m_registerToken(registerToken)
    { }

    QString methodName() const override { return QStringLiteral("getClientABCNumberStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    const QString m_registerToken;
};

} // namespace JsonRpcApi::v2

Q_DECLARE_METATYPE(JsonRpcApi::KovClientAbcNumberStatus::Type)
