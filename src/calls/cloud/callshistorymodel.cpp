/*
 * Merges pages of cloud calls into one newest-first list for QML. The constructor shows the rows
 * saved with the account. fetch either loads the first window or refreshes from the newest row,
 * and fetchMore walks back one window at a time. Every request goes through requestPage, and its
 * results reach onPage or onRefreshPage only while the current receiver lives. Each merge runs
 * through appendModelData, which drops calls already held at the edge second, caps the list and
 * saves it.
 */
#include "callshistorymodel.h"

#include "callhistoryperiod.h"
#include "callshistorymodelsavestate.h"
#include "callsignalsobserver.h"
#include "callslog.h"
#include "cloudcallhistoryjson.h"
#include "datetimeformatter.h"
#include "getcallshistory.h"
#include "interactorowner.h"
#include "requestcurrentaccount.h"
#include "typeregistrars.h"

#include <QSet>
#include <QStringList>

#include <utility>

namespace {

const TypeRegistrar<CallsHistoryFilterPtr> registerCallsFilter("CallsHistoryFilterPtr");
const TypeRegistrar<RecordsHistoryFilterPtr> registerRecordsFilter("RecordsHistoryFilterPtr");

// Length in days of each window that the walk steps back by.
constexpr int kWindowDays = 30;
// Length of the window taken after one that came back empty, so a quiet year is jumped over in one
// request.
constexpr int kEmptyWindowDays = 365;
// A window longer than this that comes back empty ends the walk. The first window and the 30-day
// windows pass this test, but an empty 365-day window does not.
constexpr int kLongestWalkedWindowDays = 364;
// Pause after a call ends before the refresh, and between the two refreshes of one chain.
constexpr int kRefreshDelayMs = 5000;

// What tells two calls of the same second apart: the server's call id, or
// everything else the server says of a call without one.
QString identity(const CloudCallHistoryItem &call)
{
    // A call with a server id is told apart by that id alone.
    if (!call.id.isEmpty())
        return call.id;
    // The fields are joined with a control character, so that different splits of the same text,
    // such as "ab","c" and "a","bc", give different keys.
    return QStringList {call.callType, call.cli,   call.cld, QString::number(call.duration),
                        call.rid,      call.status}
        .join(u'\x1f');
}

// The identities of the rows that started at the moment of the row at edge,
// walking from edge in steps of step (1 from the newest, -1 from the oldest).
QSet<QString> callsAt(const QList<CloudCallHistoryItemPtr> &rows, int edge, int step)
{
    // Precondition: rows is non-empty and edge is a valid row, because the moment is read from it.
    QSet<QString> found;
    const QDateTime moment = rows.at(edge)->timestamp;
    // Example: with timestamps 10:05, 10:05, 10:03, edge 0 and step 1, this gives the identities
    // of the first two rows.
    for (int row = edge; row >= 0 && row < rows.size() && rows.at(row)->timestamp == moment; row += step)
        found.insert(identity(*rows.at(row)));
    return found;
}

void enqueue(Interactor::Action::InteractorBase *action)
{
    // Hands the action to the interactor owner's queue; the model neither runs it nor deletes it.
    Interactor::Owner::instance()->inqueueAction(action);
}

} // namespace

CallsHistoryModel::CallsHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_filter(CallsHistoryFilterPtr::create())
{
    // Every ended call starts the auto-refresh chain at count 0 (see onCallsListRefreshing).
    connect(CallSignalsObserver::instance(), &CallSignalsObserver::callTerminated, this,
            [this] { emit autoRefrechingCallsList(0); });
    // Goes through the signal, so the call observer and the refresh chain in onRefreshPage take
    // the same path.
    connect(this, qOverload<int>(&CallsHistoryModel::autoRefrechingCallsList), this,
            &CallsHistoryModel::onCallsListRefreshing);

    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // isFirstLaunch is true here, so the saved rows are shown but not written back.
                appendModelData(cloudCallHistoryItemsFromJson(account->callsHistoryModelState()), true);
            });
    enqueue(request);
}

void CallsHistoryModel::fetch(CallsHistoryFilterPtr filter, int autoRefreshCount)
{
    // Works on a copy, so the paging that follows leaves the caller's filter unchanged; a null
    // filter gives the default filter.
    m_filter = filter ? CallsHistoryFilterPtr::create(*filter) : CallsHistoryFilterPtr::create();
    // Only a filter without a start date walks back through windows in onPage.
    m_defaultPeriod = !m_filter->dateFrom.isValid();
    if (m_defaultPeriod) {
        // The server counts days in Moscow time: step back there, on the full date-time.
        m_filter->dateFrom = QDateTime::currentDateTime()
                                 .toTimeZone(JsonRpcApi::v2::CallHistoryPeriod::moscowTimeZone())
                                 .addDays(-kWindowDays);
    }
    // Cancels any page or refresh still in flight before a new one starts.
    removeReceiver();
    if (m_rows.isEmpty()) {
        // An empty model has nothing to refresh from, so it loads its first window, and
        // autoRefreshCount is not carried on.
        doFetch();
        return;
    }
    // The refresh filter keeps its own earlier settings, not the filter just given; only its start
    // and offset are reset.
    m_refreshFilter =
        m_refreshFilter ? CallsHistoryFilterPtr::create(*m_refreshFilter) : CallsHistoryFilterPtr::create();
    // The refresh starts at the newest row's moment, so the reply holds that second again;
    // appendModelData drops the calls it already has.
    m_refreshFilter->dateFrom = m_rows.constFirst()->timestamp;
    m_refreshFilter->offset = 0;
    m_refreshBuffer.clear();
    // A fetch cancels the paging, so the next fetchMore must restart it from the oldest row.
    m_reanchor = true;
    refreshingCallsList(autoRefreshCount);
}

void CallsHistoryModel::fetchMore(const QModelIndex &)
{
    if (!m_filter) {
        qCDebug(lcCalls) << "invalid filter";
        return;
    }
    // Example: if the oldest row is at 12:00, the window becomes the 30 days up to 12:00 from
    // offset 0. Calls of that second already held are dropped in the merge.
    if (!m_rows.isEmpty() && m_reanchor) {
        m_reanchor = false;
        m_filter->dateTo = m_rows.constLast()->timestamp;
        m_filter->dateFrom = m_filter->dateTo.addDays(-kWindowDays);
        m_filter->offset = 0;
    }
    // Starts no second page request while one is in flight.
    if (m_canFetchMore && !m_receiver)
        doFetch();
}

bool CallsHistoryModel::canFetchMore(const QModelIndex &) const
{
    return m_canFetchMore;
}

int CallsHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CallsHistoryModel::data(const QModelIndex &index, int role) const
{
    // A row that is negative or past the end gives an empty value.
    if (index.row() < 0 || index.column() < 0 || index.row() >= m_rows.size())
        return {};
    const CloudCallHistoryItem &call = *m_rows.at(index.row());
    switch (role) {
    case IndexRole:
        return index.row();
    case CallTypeRole:
        return call.callType;
    case UserNumberRole:
        return call.cli;
    case OutNumberRole:
        return call.cld;
    case DurationRole:
        return call.duration;
    case DurationStringRole:
        return DateTimeFormatter().formatSeconds(call.duration, DateTimeFormatter::FormatMOnly);
    case CallIdRole:
        return call.id;
    case DateRole:
        // Timestamps are shown in the device's local time, whatever zone the server sent them in.
        return call.timestamp.toLocalTime().toString(QStringLiteral("dd.MM"));
    case TimeRole:
        return call.timestamp.toLocalTime().toString(QStringLiteral("hh:mm"));
    case SectionRole:
        // A year-first day key, so all rows of one local day share a section.
        return call.timestamp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    case RecordIdRole:
        return call.rid;
    case StatusRole:
        return call.status;
    default:
        return {};
    }
}

QHash<int, QByteArray> CallsHistoryModel::roleNames() const
{
    return {
        {IndexRole, "index"},          {CallTypeRole, "call_type"}, {UserNumberRole, "user_number"},
        {OutNumberRole, "out_number"}, {DurationRole, "duration"},  {DurationStringRole, "duration_string"},
        {CallIdRole, "call_id"},       {DateRole, "date"},          {TimeRole, "time"},
        {SectionRole, "section"},      {RecordIdRole, "record_id"}, {StatusRole, "status"}};
}

QObject *CallsHistoryModel::receiver()
{
    // Made on demand, so each request after removeReceiver gets a fresh receiver.
    if (!m_receiver)
        m_receiver = new QObject(this);
    return m_receiver;
}

void CallsHistoryModel::removeReceiver()
{
    // Deleting the receiver drops every result connection made with it as context. The pointer is
    // cleared at once, so the next request builds a new one.
    if (m_receiver)
        m_receiver->deleteLater();
    m_receiver = nullptr;
}

void CallsHistoryModel::doFetch()
{
    requestPage(m_filter, [this](const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore) {
        onPage(calls, canFetchMore);
    });
}

void CallsHistoryModel::requestPage(const CallsHistoryFilterPtr &filter, const PageHandler &handler)
{
    emit fetchStarted();
    // The action keeps its own copy of the filter, so later offset changes here do not reach a
    // request already in flight.
    auto *action = new Interactor::Action::IA_GetCallsHistory(filter);
    connect(action, &Interactor::Action::IA_GetCallsHistory::callHistory, receiver(), handler);
    // A cancelled page reports no error either: the screen hears only of
    // what it still waits for.
    connect(action, &Interactor::Action::IA_GetCallsHistory::error, receiver(),
            [this](ConnectionErrors::Type error) { emit fetchError(error); });
    enqueue(action);
}

void CallsHistoryModel::onPage(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore)
{
    CallsHistoryFilter &filter = *m_filter;
    // Length of the window just read; 0 when it has no end, as with the first default window.
    const qint64 windowDays = filter.dateTo.isValid() ? filter.dateFrom.daysTo(filter.dateTo) : 0;
    if (canFetchMore) {
        m_canFetchMore = true;
        // There are more calls in this window: the next fetchMore asks for the next 100 of the
        // same window.
        filter.offset += kPageSize;
    } else if (m_defaultPeriod && (!calls.isEmpty() || windowDays <= kLongestWalkedWindowDays)) {
        // This window is done: walk on to the one before it, a long one when
        // this one had nothing.
        filter.dateTo = filter.dateFrom.addSecs(-1);
        // Example: an empty first window (0 days) steps back to the 365 days before it. If that
        // window is empty too, its 365 days exceed 364 and the walk stops in the else branch.
        filter.dateFrom = filter.dateTo.addDays(calls.isEmpty() ? -kEmptyWindowDays : -kWindowDays);
        filter.offset = 0;
        m_canFetchMore = true;
        if (calls.isEmpty()) {
            // An empty window adds no rows, so the next window is requested at once, without a
            // completion signal.
            doFetch();
            return;
        }
    } else {
        // End of the history: either the filter had its own start date, or an empty window was
        // longer than 364 days.
        m_canFetchMore = false;
        filter.offset = 0;
    }
    // Rows are merged before fetchCompleted, so the screen already has them when it hears the
    // fetch is done.
    appendModelData(calls, false);
    emit fetchCompleted(m_canFetchMore);
    // The page is handled, so the next fetchMore may start another request.
    removeReceiver();
}

void CallsHistoryModel::refreshingCallsList(int counter)
{
    requestPage(m_refreshFilter,
                [this, counter](const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore) {
                    onRefreshPage(calls, canFetchMore, counter);
                });
}

void CallsHistoryModel::onRefreshPage(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore,
                                      int counter)
{
    // Moves on to the next page of the same refresh, or back to 0 once the refresh is done.
    m_refreshFilter->offset = canFetchMore ? m_refreshFilter->offset + kPageSize : 0;
    for (const CloudCallHistoryItemPtr &call : calls)
        m_refreshBuffer.append(CloudCallHistoryItemPtr::create(*call));
    if (canFetchMore) {
        refreshingCallsList(counter);
        return;
    }
    // Takes the buffer and leaves it empty for the next refresh.
    const QList<CloudCallHistoryItemPtr> refreshed = std::exchange(m_refreshBuffer, {});
    // When an auto-refresh adds nothing on top it asks for another one; the screen's own fetches
    // (-1) never do.
    if (!appendModelData(refreshed, false) && counter != -1)
        emit autoRefrechingCallsList(counter);
    emit fetchCompleted(false);
    removeReceiver();
}

void CallsHistoryModel::setTimer(Timer timer)
{
    m_timer = std::move(timer);
}

void CallsHistoryModel::onCallsListRefreshing(int count)
{
    // Counts 0 and 1 pause and then refresh; 2 and above end the chain, so one ended call gives at
    // most two refreshes.
    if (count > 1)
        return;
    // The scope ties the pending end to the model; once the scope is gone, the end does nothing.
    auto *scope = new QObject(this);
    auto end = [this, scope = QPointer<QObject>(scope), count] {
        if (!scope)
            return;
        scope->deleteLater();
        // Uses a fresh default filter and the next count; the refresh re-emits that count if it
        // adds nothing.
        fetch({}, count + 1);
    };
    Platform::startPause(m_timer, std::chrono::milliseconds(kRefreshDelayMs), Qt::CoarseTimer, scope, this,
                         std::move(end));
}

bool CallsHistoryModel::appendModelData(QList<CloudCallHistoryItemPtr> data, bool isFirstLaunch)
{
    // An empty merge adds nothing and saves nothing.
    if (data.isEmpty())
        return false;
    bool addedOnTop = false;
    if (m_rows.isEmpty()) {
        insertCalls(0, data);
        addedOnTop = true;
    } else {
        const QDateTime first = m_rows.constFirst()->timestamp;
        const QDateTime last = m_rows.constLast()->timestamp;
        // Calls of the edge second are new unless the model already holds
        // them: two calls may start in the same second.
        if (data.constFirst()->timestamp < first) {
            // This is an older page. Calls newer than the oldest row are dropped, and so are calls
            // of that second already held; the rest go below. Example: the oldest row is call X at
            // 09:00; a page 09:00 X, 09:00 Y, 08:50 Z appends Y and Z.
            const QSet<QString> known = callsAt(m_rows, int(m_rows.size()) - 1, -1);
            data.removeIf([&last, &known](const CloudCallHistoryItemPtr &call) {
                return call->timestamp > last || (call->timestamp == last && known.contains(identity(*call)));
            });
            insertCalls(int(m_rows.size()), data);
        } else if (first < data.constLast()->timestamp) {
            // The whole page is newer than the newest row, so it goes on top unchanged.
            insertCalls(0, data);
            addedOnTop = true;
        } else {
            // This page overlaps the top. Only calls after the newest row, or of its second and
            // not yet held, go on top.
            const QSet<QString> known = callsAt(m_rows, 0, 1);
            data.removeIf([&first, &known](const CloudCallHistoryItemPtr &call) {
                return call->timestamp < first
                    || (call->timestamp == first && known.contains(identity(*call)));
            });
            insertCalls(0, data);
            addedOnTop = !data.isEmpty();
        }
    }
    // Keeps the newest kMaxRows rows and drops the oldest beyond them.
    if (m_rows.size() > kMaxRows) {
        beginRemoveRows({}, kMaxRows, int(m_rows.size()) - 1);
        m_rows.erase(m_rows.begin() + kMaxRows, m_rows.end());
        endRemoveRows();
    }
    // Rows loaded from the saved state are not written back.
    if (!isFirstLaunch)
        saveState();
    // Only additions at the top count, because that is what the refresh chain asks about.
    return addedOnTop;
}

// Only at the top (0) or after the last row.
void CallsHistoryModel::insertCalls(int at, const QList<CloudCallHistoryItemPtr> &items)
{
    // An empty list would give beginInsertRows a last row before its first one.
    if (items.isEmpty())
        return;
    beginInsertRows({}, at, at + int(items.size()) - 1);
    if (at == 0)
        m_rows = items + m_rows;
    else
        m_rows.append(items);
    endInsertRows();
}

void CallsHistoryModel::saveState()
{
    // Copies: the worker thread never shares the rows of this model.
    QList<CloudCallHistoryItemPtr> copies;
    copies.reserve(m_rows.size());
    for (const CloudCallHistoryItemPtr &row : std::as_const(m_rows))
        copies.append(CloudCallHistoryItemPtr::create(*row));
    // The action takes the copies and writes them from the interactor's queue.
    enqueue(new Interactor::Action::IA_CallsHistoryModelSaveState(std::move(copies)));
}
