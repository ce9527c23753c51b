/*
 * Builds the parameters of the two call-statistics requests and passes their reports on unchanged.
 * Both requests share rangeParams, which turns the local calendar days into the server's text
 * form. The administrator's request may add a workplace and a list of numbers, and refuses a
 * workplace id that parseWorkplaceId cannot read. The workplace request sends only the days and
 * the flag.
 */
#include "callanalyticsrequests.h"

#include "callhistoryperiod.h"
#include "jsonvaluereaders.h"

#include <QJsonArray>

namespace JsonRpcApi::v2 {

namespace {

QDate dayOrToday(const QDate &day)
{
    // An invalid date, such as a default-constructed one, becomes today, read from the clock each
    // time the parameters are built.
    return day.isValid() ? day : QDate::currentDate();
}

// The bounds of local calendar days are written as the server reads every
// time: in Moscow time. A day that a clock change starts late begins at its
// first moment.
QJsonObject rangeParams(const QDate &from, const QDate &to, bool countDeleted)
{
    // startOfDay and endOfDay are local wall-clock moments that toServerText shifts into Moscow
    // time and writes without milliseconds. For example, a client at UTC+5 writes its 00:00 as
    // 22:00 of the previous day.
    QJsonObject params {
        {QStringLiteral("date_from"), CallHistoryPeriod::toServerText(dayOrToday(from).startOfDay())},
        {QStringLiteral("date_to"), CallHistoryPeriod::toServerText(dayOrToday(to).endOfDay())}};
    // When the flag is false the member is left out rather than sent as false.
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
    // An empty workplace id sends no "workplace_id", which asks for the whole company.
    if (!m_workplaceId.isEmpty())
        params.insert(QStringLiteral("workplace_id"), m_workplaceId);
    // The key is the singular "customer_number", even though it carries an array of numbers.
    if (!m_customerNumbers.isEmpty())
        params.insert(QStringLiteral("customer_number"), QJsonArray::fromStringList(m_customerNumbers));
    return params;
}

QString GetAdminCallAnalytics::refusal() const
{
    // An empty text lets the request go. A workplace id that is empty or that parseWorkplaceId
    // accepts is allowed; any other id gets a reason.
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
