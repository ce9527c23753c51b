#include "callanalyticsrequests.h"

#include "jsonvaluereaders.h"

#include <QJsonArray>

namespace JsonRpcApi::v2 {

namespace {

// Written from the calendar day alone: a day whose local midnight does not
// exist (a clock change at 00:00) still starts at 00:00:00.
QString dayBound(const QDate &day, const char *timeOfDay)
{
    const QDate valid = day.isValid() ? day : QDate::currentDate();
    return valid.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(timeOfDay);
}

QJsonObject rangeParams(const QDate &from, const QDate &to, bool countDeleted)
{
    QJsonObject params {{QStringLiteral("date_from"), dayBound(from, "00:00:00")},
                        {QStringLiteral("date_to"), dayBound(to, "23:59:59")}};
    if (countDeleted)
        params.insert(QStringLiteral("count_deleted"), true);
    return params;
}

} // namespace

void GetAdminCallAnalyticsReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(result);
}

void GetWorkplaceCallAnalyticsReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(result);
}

GetAdminCallAnalytics::GetAdminCallAnalytics(const QDate &from, const QDate &to, const QString &workplaceId,
                                             const QList<QString> &customerNumbers, bool countDeleted)
    : m_from(from)
    , m_to(to)
    , m_workplaceId(workplaceId)
    , m_customerNumbers(customerNumbers)
    , m_countDeleted(countDeleted)
{ }

QJsonObject GetAdminCallAnalytics::paramsJson() const
{
    QJsonObject params = rangeParams(m_from, m_to, m_countDeleted);
    if (!m_workplaceId.isEmpty())
        params.insert(QStringLiteral("workplace_id"), m_workplaceId);
    if (!m_customerNumbers.isEmpty())
        params.insert(QStringLiteral("customer_number"), QJsonArray::fromStringList(m_customerNumbers));
    return params;
}

QString GetAdminCallAnalytics::refusal() const
{
    if (m_workplaceId.isEmpty() || parseWorkplaceId(m_workplaceId))
        return {};
    return QStringLiteral("invalid workplace id");
}

GetWorkplaceCallAnalytics::GetWorkplaceCallAnalytics(const QDate &from, const QDate &to, const QString &,
                                                     const QList<QString> &, bool countDeleted)
    : m_from(from)
    , m_to(to)
    , m_countDeleted(countDeleted)
{ }

QJsonObject GetWorkplaceCallAnalytics::paramsJson() const
{
    return rangeParams(m_from, m_to, m_countDeleted);
}

} // namespace JsonRpcApi::v2
