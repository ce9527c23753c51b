/*
 * Loads two call-statistics reports through IA_GetCallAnalytics and hands them to the view. The
 * chart range gets counts, talk times and the per-workplace table. The plot range gets per-hour or
 * per-day points. Construction asks for the current account and its contacts to build workplace
 * names; once they arrive, both range pickers get rows and the stored ranges are requested, and
 * picking a row saves that range and reloads its report. Each load numbers its request and clears
 * the shown state, and answers to older numbers are dropped. Kept failure types let retranslate
 * rebuild the error texts.
 */
#include "analyticsviewmodel.h"

#include "accountbase.h"
#include "analyticsreport.h"
#include "analyticstablemodel.h"
#include "connectors/analyticsconnector.h"
#include "contactidentity.h"
#include "contactsmodel_ref.h"
#include "contactsmodelrequestor.h"
#include "contacttypes.h"
#include "drumlistmodel.h"
#include "getcallanalytics.h"
#include "languagechangenotifier.h"
#include "reportranges.h"
#include "reportschartrangerequester.h"
#include "reportschartrangesetter.h"
#include "reportsplotrangerequester.h"
#include "reportsplotrangesetter.h"
#include "requestcurrentaccount.h"

#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace ViewModel {

namespace {

using Range = AnalyticsFilterData::Range;

// Seconds from a time to now; a time never set counts as now.
qint64 ageOf(const QDateTime &time)
{
    // A null time gives age 0, so before the first answer the screen reads as just updated and
    // willRefresh stays false.
    return time.isNull() ? 0 : time.secsTo(QDateTime::currentDateTimeUtc());
}

bool isRange(int value)
{
    // True only for the six picker periods; picker rows are compared with range values directly,
    // so row index and range value are taken as the same number.
    return value >= AnalyticsFilterData::Today && value <= AnalyticsFilterData::LastMonth;
}

// Makes range the picker's row: the picker's change then reloads, or, when
// the row is already current or the picker cannot show it, reload runs now.
template<typename Reload> void selectOrReload(DrumListModel *picker, int range, Reload reload)
{
    // When the picker takes the new row, its currentIndexChanged handler reloads, so returning
    // avoids a second load; if the index did not change, reload runs directly.
    if (picker->currentIndex() != range) {
        picker->setCurrentIndex(range);
        if (picker->currentIndex() == range)
            return;
    }
    reload();
}

// How to walk one plot range: the report member holding the steps, the start of the last step,
// hour or day steps, and the axis tick count.
struct PlotSteps
{
    const char *source;
    QDateTime end;
    bool hourly;
    int ticks;
};

// A day range ends 82800 s (23 h) after midnight, giving 24 hourly steps, 00:00 to 23:00; a week
// ends six days on, 7 steps; a month starting 1 March ends 1 April minus a day, 31 March. Other
// values get an invalid end, so onDynamics makes no points.
PlotSteps stepsFor(int range, const QDateTime &start)
{
    switch (range) {
    case AnalyticsFilterData::Today:
    case AnalyticsFilterData::Yesterday:
        return {"dynamic_hour", start.addSecs(82800), true, 6};
    case AnalyticsFilterData::ThisWeek:
    case AnalyticsFilterData::LastWeek:
        return {"dynamic_day", start.addDays(6), false, 7};
    case AnalyticsFilterData::ThisMonth:
    case AnalyticsFilterData::LastMonth:
        return {"dynamic_day", start.addMonths(1).addDays(-1), false, 5};
    default:
        return {"dynamic_day", QDateTime(), false, 0};
    }
}

// NoNetworkError gets the network text and every other value gets otherwise, which must be marked
// in the ViewModel::Analytics context for tr to find it.
QString connectionErrorText(ConnectionErrors::Type error, const char *otherwise)
{
    return error == ConnectionErrors::NoNetworkError ? Analytics::tr("Network connection error. Try again")
                                                     : Analytics::tr(otherwise);
}

QString statsErrorText(ConnectionErrors::Type error)
{
    return connectionErrorText(
        error, QT_TRANSLATE_NOOP("ViewModel::Analytics", "Failed to get call statistics. Try again"));
}

QString plotErrorText(ConnectionErrors::Type error)
{
    return connectionErrorText(
        error, QT_TRANSLATE_NOOP("ViewModel::Analytics", "Failed to get plot data. Try again"));
}

} // namespace

Analytics::Analytics(QObject *parent)
    : Base(parent)
    , m_table(new AnalyticsTableModel(this))
    , m_chartRange(new DrumListModel(this))
    , m_plotRange(new DrumListModel(this))
    , m_filter(AnalyticsFilterDataPtr::create())
{
    // The connector is local; the connections its constructor makes stay in force after it goes.
    // workplacesInitialized is connected before initWorkplaces, whose answers emit it.
    WireFrameConnector::Analytics connector(this);
    connect(this, &Analytics::workplacesInitialized, this, &Analytics::onWorkplacesInitialized);
    initWorkplaces();
    LanguageChangeNotifier::onChange(this, [this] { retranslate(); });
}

// Error texts are rebuilt from the kept failure types, since a shown text is already in the old
// language; willRefreshChanged makes the view read refreshText again.
void Analytics::retranslate()
{
    if (m_chartRange->rowCount() > 0)
        m_chartRange->setDisplayTexts(ReportRanges::pickerRows());
    if (m_plotRange->rowCount() > 0)
        m_plotRange->setDisplayTexts(ReportRanges::pickerRows());
    if (m_statsFailure)
        setStatsError(statsErrorText(*m_statsFailure));
    if (m_plotFailure)
        setPlotError(plotErrorText(*m_plotFailure));
    // Made as it is read.
    Q_EMIT willRefreshChanged();
}

QAbstractItemModel *Analytics::tableModel() const
{
    return m_table;
}

QAbstractItemModel *Analytics::chartRangeModel() const
{
    return m_chartRange;
}

QAbstractItemModel *Analytics::plotRangeModel() const
{
    return m_plotRange;
}

bool Analytics::willRefresh() const
{
    // Both answers must be older than RefreshAfterSeconds: with the chart answer 400 s old and the
    // plot answer 100 s old, no refresh yet.
    return ageOf(m_chartUpdated) > RefreshAfterSeconds && ageOf(m_plotUpdated) > RefreshAfterSeconds;
}

QString Analytics::refreshText() const
{
    const qint64 youngest = qMin(ageOf(m_chartUpdated), ageOf(m_plotUpdated));
    if (youngest > RefreshAfterSeconds)
        return {};
    // The countdown follows the newer answer: 130 s gives (300 - 130) / 60 = 2, shown as 3
    // minutes; 241 s to 300 s gives 0, shown as 1 minute. Shown numbers 2 to 4 and 5 or more use
    // different source texts, so translations can word them differently.
    const qint64 minutes = (RefreshAfterSeconds - youngest) / 60;
    const QString unit = minutes == 0 ? tr("minute") : minutes <= 3 ? tr("minutes") : tr("minutes ");
    return tr("Refresh will be available in %1 ").arg(minutes + 1) + unit;
}

QString Analytics::caption() const
{
    // Also empty until the workplace names arrive; initWorkplaces then emits captionChanged.
    if (!m_filter || m_filter->workplaceId.isEmpty())
        return {};
    return m_workplaceNames.value(m_filter->workplaceId);
}

void Analytics::setWaitingForStats(bool waiting)
{
    if (m_waitingForStats == waiting)
        return;
    m_waitingForStats = waiting;
    Q_EMIT waitingForStatsChanged(waiting);
}

void Analytics::setWaitingForPlot(bool waiting)
{
    if (m_waitingForPlot == waiting)
        return;
    m_waitingForPlot = waiting;
    Q_EMIT waitingForPlotChanged(waiting);
}

void Analytics::setChartUpdateTimestamp(const QDateTime &updated)
{
    // The refresh announcement runs on every call, each scheduling its own delayed signal without
    // cancelling earlier ones.
    if (m_chartUpdated != updated)
        m_chartUpdated = updated;
    announceRefreshLater();
}

void Analytics::setPlotUpdateTimestamp(const QDateTime &updated)
{
    if (m_plotUpdated != updated)
        m_plotUpdated = updated;
    announceRefreshLater();
}

QString Analytics::plotAxisFormat() const
{
    // Qt date formats: hours for a day range, weekday names for a week, day over month on two
    // lines for a month, a full stamp otherwise.
    if (!m_filter)
        return {};
    switch (m_filter->plotRange) {
    case AnalyticsFilterData::Today:
    case AnalyticsFilterData::Yesterday:
        return QStringLiteral("hh:00");
    case AnalyticsFilterData::ThisWeek:
    case AnalyticsFilterData::LastWeek:
        return QStringLiteral("ddd");
    case AnalyticsFilterData::ThisMonth:
    case AnalyticsFilterData::LastMonth:
        return QStringLiteral("dd'\n'MMM");
    default:
        return QStringLiteral("dd.MM.yy hh:mm:ss");
    }
}

bool Analytics::backKeyPressed()
{
    // The analytics connector ties hideMe to popping the main page stack.
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void Analytics::getAnalytics(const AnalyticsFilterDataPtr &pFilter)
{
    // A null argument keeps the held filter, which must then already be set, since it is
    // dereferenced below.
    if (pFilter)
        m_filter = pFilter;
    Q_EMIT captionChanged();
    // The local copy pins both loads to this filter even if m_filter is replaced before a reload
    // runs.
    const AnalyticsFilterDataPtr filter = m_filter;
    selectOrReload(m_chartRange, filter->chartRange, [this, filter] { getCounts(filter); });
    selectOrReload(m_plotRange, filter->plotRange, [this, filter] { getDynamic(filter); });
}

void Analytics::showReportForUser(const QString &workplaceId, const QString &name)
{
    // A copy, so setting its workplace leaves this page's filter untouched.
    auto copy = AnalyticsFilterDataPtr::create(*m_filter);
    copy->workplaceId = workplaceId;
    const QVariantMap properties {{QStringLiteral("name"), name},
                                  {QStringLiteral("filter"), QVariant::fromValue(copy)},
                                  {QStringLiteral("filterEnabled"), false}};
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/AnalyticsView.qml"), properties);
}

void Analytics::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("statistics"), data.toList());
}

QString Analytics::rangeName(uint rangeId) const
{
    return ReportRanges::englishName(rangeId);
}

void Analytics::initWorkplaces()
{
    // Names are rebuilt from scratch; the contacts request is queued only once the account has
    // arrived.
    m_workplaceNames.clear();
    using namespace Interactor::Action;
    auto *request = new IA_RequestCurrentAccount(false);
    connect(request, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                auto *contacts = new IA_ContactsModelRequestor;
                connect(contacts, &IA_ContactsModelRequestor::resultModel, this,
                        [this, account](QAbstractItemModel *model) {
                            // The account's own workplace goes in first; a workplace contact with
                            // the same id replaces that name, since QHash::insert overwrites.
                            m_workplaceNames.insert(account->workplaceId(), account->name());
                            for (int row = 0; model && row < model->rowCount(); ++row) {
                                const QModelIndex index = model->index(row, 0);
                                const auto identity = index.data(ContactsModel_ref::ContactIdentityRole)
                                                          .value<Model::Contacts::Identity>();
                                // An identity is (kind, id); only workplace contacts are kept,
                                // keyed by id, and a null model leaves only the account's entry.
                                if (identity.first != quint8(Model::Contacts::Kinds::Workplace))
                                    continue;
                                m_workplaceNames.insert(
                                    identity.second,
                                    index.data(ContactsModel_ref::ContactNameRole).toString());
                            }
                            // Emitted only once the map is complete, so the pickers and the loads
                            // they start come after the names are known.
                            Q_EMIT workplacesInitialized();
                            if (!m_filter->workplaceId.isEmpty())
                                Q_EMIT captionChanged();
                        });
                Q_EMIT inqueueAction(contacts);
                // Admin status is set as soon as the account arrives, before the contacts answer.
                m_isAdmin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                Q_EMIT isAdminChanged(m_isAdmin);
            });
    Q_EMIT inqueueAction(request);
}

void Analytics::onWorkplacesInitialized()
{
    // The pickers are filled before their handlers are connected, so an index change caused by
    // filling starts no load; UniqueConnection keeps one connection each if this runs again.
    m_chartRange->setModelData(ReportRanges::pickerRows());
    m_plotRange->setModelData(ReportRanges::pickerRows());
    connect(m_chartRange, &DrumListModel::currentIndexChanged, this, &Analytics::onChartPicked,
            Qt::UniqueConnection);
    connect(m_plotRange, &DrumListModel::currentIndexChanged, this, &Analytics::onPlotPicked,
            Qt::UniqueConnection);

    using namespace Interactor::Action;
    auto *chart = new IA_ReportsChartRangeRequester;
    // A stored period is written into the held filter itself, so any holder of that shared filter
    // sees it too.
    connect(chart, &IA_ReportsChartRangeRequester::chartReportRange, this, [this](int stored) {
        // Nothing stored, or a value no longer offered: the filter's own.
        if (isRange(stored))
            m_filter->chartRange = Range(stored);
        const AnalyticsFilterDataPtr filter = m_filter;
        selectOrReload(m_chartRange, filter->chartRange, [this, filter] { getCounts(filter); });
    });
    Q_EMIT inqueueAction(chart);
    auto *plot = new IA_ReportsPlotRangeRequester;
    connect(plot, &IA_ReportsPlotRangeRequester::plotReportRange, this, [this](int stored) {
        if (isRange(stored))
            m_filter->plotRange = Range(stored);
        const AnalyticsFilterDataPtr filter = m_filter;
        selectOrReload(m_plotRange, filter->plotRange, [this, filter] { getDynamic(filter); });
    });
    Q_EMIT inqueueAction(plot);
}

void Analytics::onChartPicked()
{
    // The picker row is taken as the period value, stored through the setter action and loaded.
    const int range = m_chartRange->currentIndex();
    m_filter->chartRange = Range(range);
    Q_EMIT inqueueAction(new Interactor::Action::IA_ReportsChartRangeSetter(range));
    getCounts(m_filter);
}

void Analytics::onPlotPicked()
{
    const int range = m_plotRange->currentIndex();
    m_filter->plotRange = Range(range);
    Q_EMIT inqueueAction(new Interactor::Action::IA_ReportsPlotRangeSetter(range));
    getDynamic(m_filter);
}

void Analytics::getCounts(const AnalyticsFilterDataPtr &filter)
{
    // Waiting on, marked empty, error and its kept type cleared, counts zeroed; times and the
    // table keep their last values until an answer replaces them.
    setWaitingForStats(true);
    setStatsEmpty(true);
    m_statsFailure.reset();
    setStatsError(QString());
    setCounts(0, 0, 0);
    // Picking Today then Yesterday quickly issues requests 1 and 2; a late answer to 1, success or
    // error, fails the comparison and is dropped.
    const quint64 request = ++m_countsRequest;
    auto *action = new Interactor::Action::IA_GetCallAnalytics(filter->chartRange, filter->workplaceId, {},
                                                               filter->countDeleted);
    connect(action, &Interactor::Action::IA_GetCallAnalytics::success, this,
            [this, request](const QJsonObject &report, const QDateTime &updated) {
                if (request == m_countsRequest)
                    onCounts(report, updated);
            });
    connect(action, &Interactor::Action::IA_GetCallAnalytics::error, this,
            [this, request](ConnectionErrors::Type error) {
                if (request == m_countsRequest)
                    onCountsError(error);
            });
    Q_EMIT inqueueAction(action);
}

void Analytics::getDynamic(const AnalyticsFilterDataPtr &filter)
{
    setWaitingForPlot(true);
    setPlotEmpty(true);
    m_plotFailure.reset();
    setPlotError(QString());
    Q_EMIT plotDataChanged(QVariant());
    const quint64 request = ++m_plotRequest;
    auto *action = new Interactor::Action::IA_GetCallAnalytics(filter->plotRange, filter->workplaceId, {},
                                                               filter->countDeleted);
    // The filter is captured because onDynamics needs this request's period, which m_filter may
    // have changed since.
    connect(action, &Interactor::Action::IA_GetCallAnalytics::success, this,
            [this, request, filter](const QJsonObject &report, const QDateTime &updated) {
                if (request == m_plotRequest)
                    onDynamics(filter, report, updated);
            });
    connect(action, &Interactor::Action::IA_GetCallAnalytics::error, this,
            [this, request](ConnectionErrors::Type error) {
                if (request == m_plotRequest)
                    onDynamicsError(error);
            });
    Q_EMIT inqueueAction(action);
}

void Analytics::onCounts(const QJsonObject &report, const QDateTime &updated)
{
    AnalyticsReport::Counts counts;
    QList<AnalyticsTableModel::Row> rows;
    qint64 total = 0;
    qint64 average = 0;
    // All parsing happens before anything shown changes, so an Unreadable value anywhere leaves
    // only the error text.
    try {
        counts = AnalyticsReport::countsOf(report);
        total = AnalyticsReport::secondsOf(report, QStringLiteral("total_call_time"));
        average = AnalyticsReport::secondsOf(report, QStringLiteral("average_call_time"));
        rows = AnalyticsReport::workplaceRows(report, m_workplaceNames);
    } catch (const AnalyticsReport::Unreadable &) {
        onCountsError(ConnectionErrors::UnknownError);
        return;
    }
    setChartUpdateTimestamp(updated);
    m_totalTime = AnalyticsReport::hoursAndMinutes(total);
    Q_EMIT totalTimeChanged(m_totalTime);
    m_averageTime = AnalyticsReport::minutesAndSeconds(average);
    Q_EMIT averageTimeChanged(m_averageTime);
    setCounts(counts.incoming, counts.outgoing, counts.missed);
    // Marked non-empty even when every count is zero, unlike the plot.
    setStatsEmpty(false);
    m_table->setModelData(rows);
    setWaitingForStats(false);
}

void Analytics::onCountsError(ConnectionErrors::Type error)
{
    setWaitingForStats(false);
    m_statsFailure = error;
    setStatsError(statsErrorText(error));
}

void Analytics::onDynamics(const AnalyticsFilterDataPtr &filter, const QJsonObject &report,
                           const QDateTime &updated)
{
    const int range = filter->plotRange;
    // Midnight of the period's first day in local time; an unknown range gives an invalid start
    // and so no points.
    const QDate first = AnalyticsFilterData::datesForRange(filter->plotRange).first;
    const QDateTime start = isRange(range) ? QDateTime(first, QTime(0, 0)) : QDateTime();
    const PlotSteps steps = stepsFor(range, start);
    const QJsonObject source = report.value(QLatin1String(steps.source)).toObject();
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList points;
    bool anyCall = false;
    try {
        // Steps stop at the period's end or at now, whichever comes first: Today at 10:30 gives
        // steps 00:00 to 10:00, 11 points.
        for (QDateTime t = start; t.isValid() && steps.end.isValid() && t <= steps.end && t <= now;
             t = steps.hourly ? t.addSecs(3600) : t.addDays(1)) {
            // A step's key is its start in epoch seconds as decimal text; a missing key counts as
            // no calls.
            const QString key = QString::number(t.toSecsSinceEpoch());
            AnalyticsReport::Counts counts;
            if (source.contains(key))
                counts = AnalyticsReport::countsOf(source.value(key).toObject());
            anyCall = anyCall || counts.any();
            points.append(QVariant(QVariantList {t, counts.incoming, counts.outgoing, counts.missed}));
        }
    } catch (const AnalyticsReport::Unreadable &) {
        onDynamicsError(ConnectionErrors::UnknownError);
        return;
    }
    setPlotUpdateTimestamp(updated);
    // plotEmpty, set by getDynamic, turns false only when some step had a call.
    if (anyCall)
        setPlotEmpty(false);
    // The axis spans the whole period even when the points stop at now.
    Q_EMIT plotRangeChanged(plotAxisFormat(), start, steps.end, steps.ticks);
    Q_EMIT plotDataChanged(points);
    setWaitingForPlot(false);
}

void Analytics::onDynamicsError(ConnectionErrors::Type error)
{
    setWaitingForPlot(false);
    m_plotFailure = error;
    setPlotError(plotErrorText(error));
}

void Analytics::setCounts(int incoming, int outgoing, int missed)
{
    m_incoming = incoming;
    m_outgoing = outgoing;
    m_missed = missed;
    Q_EMIT callsCountChanged();
}

void Analytics::setStatsEmpty(bool empty)
{
    if (m_statsEmpty == empty)
        return;
    m_statsEmpty = empty;
    Q_EMIT statsEmptyChanged(empty);
}

void Analytics::setPlotEmpty(bool empty)
{
    if (m_plotEmpty == empty)
        return;
    m_plotEmpty = empty;
    Q_EMIT plotEmptyChanged(empty);
}

void Analytics::setStatsError(const QString &error)
{
    if (m_statsError == error)
        return;
    m_statsError = error;
    Q_EMIT statsErrorChanged(error);
}

void Analytics::setPlotError(const QString &error)
{
    if (m_plotError == error)
        return;
    m_plotError = error;
    Q_EMIT plotErrorChanged(error);
}

void Analytics::announceRefreshLater()
{
    // Signals now, and again once RefreshAfterSeconds have passed, when willRefresh may have
    // turned true: an answer at 12:00 is announced again at 12:05. Between the two, refreshText's
    // minute count is not re-announced.
    Q_EMIT willRefreshChanged();
    QTimer::singleShot(RefreshAfterSeconds * 1000, this, &Analytics::willRefreshChanged);
}

} // namespace ViewModel
