#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QDate>
#include <QList>
#include <QString>

// The call-statistics report for a range of days, from the statistics path.
// The report is handed on as the server wrote it.
namespace JsonRpcApi::v2 {

class GetAdminCallAnalyticsReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QJsonObject &result);
};

class GetWorkplaceCallAnalyticsReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QJsonObject &result);
};

// The days are local calendar days: "date_from" at their first 00:00:00 and
// "date_to" at 23:59:59 local time, today for a day that is not valid, both
// written in Moscow time as the server reads them. The whole company, or only one
// workplace (a workplace id that is not a whole number is refused before
// anything is posted) and some of the company's numbers.
class GetAdminCallAnalytics : public SecureRequestBase<GetAdminCallAnalyticsReply, false>
{
public:
    GetAdminCallAnalytics(const QDate &from, const QDate &to, const QString &workplaceId,
                          const QList<QString> &customerNumbers, bool countDeleted);

    QString methodName() const override { return QStringLiteral("getAdminCallAnalytics"); }
    QString urlSuffix() const override { return UrlSuffix::stats(); }
    QJsonObject paramsJson() const override;
    QString refusal() const override;

private:
    QDate m_from;
    QDate m_to;
    QString m_workplaceId;
    QList<QString> m_customerNumbers;
    bool m_countDeleted;
};

// The signed-in workplace's own report; takes the administrator's arguments
// and keeps only the days and the flag.
class GetWorkplaceCallAnalytics : public SecureRequestBase<GetWorkplaceCallAnalyticsReply, false>
{
public:
    GetWorkplaceCallAnalytics(const QDate &from, const QDate &to, const QString &workplaceId,
                              const QList<QString> &customerNumbers, bool countDeleted);

    QString methodName() const override { return QStringLiteral("getWorkplaceCallAnalytics"); }
    QString urlSuffix() const override { return UrlSuffix::stats(); }
    QJsonObject paramsJson() const override;

private:
    QDate m_from;
    QDate m_to;
    bool m_countDeleted;
};

} // namespace JsonRpcApi::v2
