#pragma once

#include "callhistorytypes.h"
#include "replybase.h"
#include "requestroot.h"

#include <QList>
#include <QSharedPointer>

// One page of call records each: the own workplace's cloud history, or the
// company's records for the administrator or a workplace. A page holds at
// most kPageSize records; canFetchMore says a full page came back, so the
// caller may ask again with the filter's offset raised.
namespace JsonRpcApi::v2 {

inline constexpr int kCallHistoryPageSize = 100;

class GetCallHistoryListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<CloudCallHistoryItemPtr> &callsList, bool canFetchMore);
};

class GetCallHistoryListAdminReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<RecordsHistoryItemPtr> &recordsList, bool canFetchMore);
};

class GetCallHistoryListWpReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<RecordsHistoryItemPtr> &recordsList, bool canFetchMore);
};

// The filter is read at every post (the period follows the clock) and never changed.
class GetCallHistoryList : public SecureRequestBase<GetCallHistoryListReply, false>
{
public:
    explicit GetCallHistoryList(QSharedPointer<CallsHistoryFilter> filter)
        : m_filter(std::move(filter))
    { }

    QString methodName() const override { return QStringLiteral("getCallHistoryListWp"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;
    QString refusal() const override;

private:
    const QSharedPointer<const CallsHistoryFilter> m_filter;
};

// itlBilling: the current account is billed by the operator's own billing.
class GetCallHistoryListAdmin : public SecureRequestBase<GetCallHistoryListAdminReply, false>
{
public:
    GetCallHistoryListAdmin(QSharedPointer<RecordsHistoryFilter> filter, bool itlBilling)
        : m_filter(std::move(filter))
        , m_itlBilling(itlBilling)
    { }

    QString methodName() const override { return QStringLiteral("getCallHistoryListAdmin"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;
    QString refusal() const override;

private:
    const QSharedPointer<const RecordsHistoryFilter> m_filter;
    const bool m_itlBilling;
};

class GetCallHistoryListWp : public SecureRequestBase<GetCallHistoryListWpReply, false>
{
public:
    GetCallHistoryListWp(QSharedPointer<RecordsHistoryFilter> filter, bool itlBilling)
        : m_filter(std::move(filter))
        , m_itlBilling(itlBilling)
    { }

    QString methodName() const override { return QStringLiteral("getCallHistoryListWp"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;
    QString refusal() const override;

private:
    const QSharedPointer<const RecordsHistoryFilter> m_filter;
    const bool m_itlBilling;
};

} // namespace JsonRpcApi::v2
