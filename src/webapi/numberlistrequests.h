#pragma once

#include "newnumber.h"
#include "replybase.h"
#include "requestroot.h"
#include "servicephonenumber.h"

#include <QJsonArray>

// The customer's service numbers by kind, the numbers on offer with their
// prices, and adding, deleting and restoring an additional number.
namespace JsonRpcApi::v2 {

// The status of one number: Deleted once a deletion time is set, else the
// server's text ("adding", "active", "reserved", "blocked", exactly);
// Unknown for any other text.
ServicePhoneNumber::Status toStatus(const QString &status, bool deleted);

// For one answer: finished(list), then finished(array) with "numberList" as
// received. Every failure reaches error(int): the server's refusal alone,
// anything else (no connection, an unreadable answer, an answer without a
// list) after the base's error(int, QString). A refused token is renewed.
class GetNumberListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    GetNumberListReply();

    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(const ServicePhoneNumber::ServicePhoneNumberList &numbers);
    void finished(const QJsonArray &numbers);
    void error(int code);
};

// Offers that lack a member or have one of another type are passed over
// with a warning; the others are reported.
class GetNewNumberListWithPriceReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const NewNumber::NewNumberList &numbers);
};

// A change of an additional number: confirmed by the base's finished()
// unless the answer says it failed ("success" false), which is an error.
class AdditionalNumberChangeReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

class AddAdditionalNumberToCustomerReply : public AdditionalNumberChangeReply
{
    Q_OBJECT
};

class DeleteAdditionalNumberFromCustomerReply : public AdditionalNumberChangeReply
{
    Q_OBJECT
};

class RestoreAdditionalNumberOnCustomerReply : public AdditionalNumberChangeReply
{
    Q_OBJECT
};

class GetFreeNumberList : public SecureRequestBase<GetNumberListReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getFreeNumberList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetDidNumberList : public SecureRequestBase<GetNumberListReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getDIDNumberList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetDefNumberList : public SecureRequestBase<GetNumberListReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("getDEFNumberList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

// typeCityCategory: the region's code; limit: the most offers wanted.
class GetNewNumberListWithPrice : public SecureRequestBase<GetNewNumberListWithPriceReply, false>
{
public:
    GetNewNumberListWithPrice(const QString &typeCityCategory, int limit)
        : m_typeCityCategory(typeCityCategory)
        , m_limit(limit)
    { }

    QString methodName() const override { return QStringLiteral("getNewNumberListWithPrice"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override
    {
        return {{QStringLiteral("type_city_category"), m_typeCityCategory},
                {QStringLiteral("limit"), m_limit}};
    }

private:
    const QString m_typeCityCategory;
    const int m_limit;
};

// The number concerned is sent as given.
template<typename Reply> class AdditionalNumberRequest : public SecureRequestBase<Reply, false>
{
public:
    explicit AdditionalNumberRequest(const QString &number)
        : m_number(number)
    { }

    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("number"), m_number}}; }

private:
    const QString m_number;
};

class AddAdditionalNumberToCustomer : public AdditionalNumberRequest<AddAdditionalNumberToCustomerReply>
{
public:
    using AdditionalNumberRequest::AdditionalNumberRequest;
    // A purchase: posted again after a dropped connection, it could buy twice.
    bool isPostedOnce() const override { return true; }
    QString methodName() const override { return QStringLiteral("addAdditionalNumberToCustomer"); }
};

class DeleteAdditionalNumberFromCustomer
    : public AdditionalNumberRequest<DeleteAdditionalNumberFromCustomerReply>
{
public:
    using AdditionalNumberRequest::AdditionalNumberRequest;
    QString methodName() const override { return QStringLiteral("deleteAdditionalNumberFromCustomer"); }
};

class RestoreAdditionalNumberOnCustomer
    : public AdditionalNumberRequest<RestoreAdditionalNumberOnCustomerReply>
{
public:
    using AdditionalNumberRequest::AdditionalNumberRequest;
    QString methodName() const override { return QStringLiteral("restoreAdditionalNumberOnCustomer"); }
};

} // namespace JsonRpcApi::v2
