/*
 * Pages call records from the server into a list model. fetch() starts a query, fetchMore() asks
 * for the next page, and onPage() appends each page and moves the filter to the next offset or to
 * an earlier date window. With no start date, the model walks back through past windows. Only one
 * request is listened to at a time: its signals are tied to m_receiver, and dropping that object
 * cuts off a request that is no longer wanted.
 */
#include "recordshistorymodel.h"

#include "callhistoryperiod.h"
#include "callslog.h"
#include "datetimeformatter.h"
#include "getservicehistory.h"
#include "interactorowner.h"

namespace {

// Days in the first default window, and the step back after a window that had records.
constexpr int kWindowDays = 30;
// The step back after a window that came back empty.
constexpr int kEmptyWindowDays = 365;
// An empty window wider than this ends the walk. A 30-day window that comes back empty is followed
// by a 365-day one, and if that is empty too (365 > 364), the model stops.
constexpr int kLongestWalkedWindowDays = 364;

// The server counts days in Moscow time.
QDate moscowToday()
{
    // The default window starts from today's date in the server's zone, not the local one.
    return QDateTime::currentDateTime()
        .toTimeZone(JsonRpcApi::v2::CallHistoryPeriod::moscowTimeZone())
        .date();
}

} // namespace

RecordsHistoryModel::RecordsHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_filter(RecordsHistoryFilterPtr::create())
{ }

void RecordsHistoryModel::fetch(RecordsHistoryFilterPtr filter, bool resetBeforeLoad)
{
    // The model keeps its own copy, because onPage advances its offset and dates.
    m_filter = filter ? RecordsHistoryFilterPtr::create(*filter) : RecordsHistoryFilterPtr::create();
    // Without a reset, the old rows stay until the first page arrives; onPage then clears them
    // because continued is false.
    if (resetBeforeLoad)
        resetModelData();
    // Only a query without a start date walks back through windows.
    m_defaultPeriod = !m_filter->dateFrom.isValid();
    if (m_defaultPeriod)
        m_filter->dateFrom = moscowToday().addDays(-kWindowDays);
    // Detaches any request still pending, so its page and errors are ignored.
    removeReceiver();
    doFetch(false);
}

void RecordsHistoryModel::fetchMore(const QModelIndex &)
{
    if (!m_filter) {
        qCDebug(lcCalls) << "invalid filter";
        return;
    }
    // m_receiver exists while a page is awaited, so no second page is requested at the same time.
    if (m_canFetchMore && !m_receiver)
        doFetch(true);
}

bool RecordsHistoryModel::canFetchMore(const QModelIndex &) const
{
    return m_canFetchMore;
}

int RecordsHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordsHistoryModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.row() >= m_rows.size())
        return {};
    const Item &record = *m_rows.at(index.row());
    switch (role) {
    case IndexRole:
        return index.row();
    case CallTypeRole:
        return record.callType;
    case UserNameRole:
        return record.userName;
    case UserNumberRole:
        return record.userNumber;
    case UserNumberLocationRole:
        return record.userNumberLocation;
    case OutNameRole:
        return record.outName;
    case OutNumberRole:
        return record.outNumber;
    case OutNumberLocationRole:
        return record.outNumberLocation;
    case DurationRole:
        return record.duration;
    case DurationStringRole:
        // Formatted in minutes only.
        return DateTimeFormatter().formatSeconds(record.duration, DateTimeFormatter::FormatMOnly);
    case DateRole:
        // Start times are shown in local time. The section role groups the rows by local day.
        return record.startTime.toLocalTime().toString(QStringLiteral("dd.MM"));
    case TimeRole:
        return record.startTime.toLocalTime().toString(QStringLiteral("hh:mm"));
    case SectionRole:
        return record.startTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    case RecordIdRole:
        return record.recordId;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecordsHistoryModel::roleNames() const
{
    return {{IndexRole, "index"},
            {CallTypeRole, "call_type"},
            {UserNameRole, "user_name"},
            {UserNumberRole, "user_number"},
            {UserNumberLocationRole, "user_number_location"},
            {OutNameRole, "out_name"},
            {OutNumberRole, "out_number"},
            {OutNumberLocationRole, "out_number_location"},
            {DurationRole, "duration"},
            {DurationStringRole, "duration_string"},
            {DateRole, "date"},
            {TimeRole, "time"},
            {SectionRole, "section"},
            {RecordIdRole, "record_id"}};
}

QObject *RecordsHistoryModel::receiver()
{
    // Created on demand; both connections of one request share it.
    if (!m_receiver)
        m_receiver = new QObject(this);
    return m_receiver;
}

void RecordsHistoryModel::removeReceiver()
{
    // deleteLater rather than delete: onPage calls this from a slot connected through this very
    // object.
    if (m_receiver)
        m_receiver->deleteLater();
    m_receiver = nullptr;
}

void RecordsHistoryModel::doFetch(bool continued)
{
    emit fetchStarted();
    // The action copies the filter, so later changes to m_filter do not reach this request.
    auto *action = new Interactor::Action::IA_GetServiceHistory(m_filter);
    connect(action, &Interactor::Action::IA_GetServiceHistory::callHistory, receiver(),
            [this, continued](const QList<ItemPtr> &records, bool canFetchMore) {
                onPage(records, canFetchMore, continued);
            });
    // Errors go with the page: a cancelled page reports nothing, so the
    // screen hears only of what it still waits for.
    connect(action, &Interactor::Action::IA_GetServiceHistory::error, receiver(),
            [this](ConnectionErrors::Type error) { emit fetchError(error); });
    Interactor::Owner::instance()->inqueueAction(action);
}

void RecordsHistoryModel::onPage(const QList<ItemPtr> &records, bool canFetchMore, bool continued)
{
    // The first page of a new query replaces the rows left from the previous one.
    if (!continued && !m_rows.isEmpty())
        resetModelData();
    RecordsHistoryFilter &filter = *m_filter;
    // 0 for the first default window, whose end is open.
    const qint64 windowDays = filter.dateTo.isValid() ? filter.dateFrom.daysTo(filter.dateTo) : 0;
    if (canFetchMore) {
        m_canFetchMore = true;
        // The server has more in this window: the next request starts one page further.
        filter.offset += kPageSize;
    } else if (m_defaultPeriod && (!records.isEmpty() || windowDays <= kLongestWalkedWindowDays)) {
        // This window is done: walk on to the days before it, many of them
        // when this window had nothing.
        filter.dateTo = filter.dateFrom.addDays(-1);
        // For example, after a full window with dateFrom June 1, the next window is May 31 back 30
        // days to May 1. After an empty window, it is May 31 back 365 days.
        filter.dateFrom = filter.dateTo.addDays(records.isEmpty() ? -kEmptyWindowDays : -kWindowDays);
        filter.offset = 0;
        m_canFetchMore = true;
        if (records.isEmpty()) {
            // An empty window appends nothing and asks for the earlier one straight away under the
            // same receiver; fetchCompleted is not emitted for it.
            doFetch(true);
            return;
        }
    } else {
        // Done: either the user set the period or the walk has ended.
        m_canFetchMore = false;
        filter.offset = 0;
    }
    appendModelData(records);
    emit fetchCompleted(m_canFetchMore);
    // The page is done; releasing the receiver lets fetchMore ask again.
    removeReceiver();
}

void RecordsHistoryModel::resetModelData()
{
    beginResetModel();
    m_rows.clear();
    // Cleared together with the rows; the next page sets it again.
    m_canFetchMore = false;
    endResetModel();
}

void RecordsHistoryModel::appendModelData(QList<RecordsHistoryModel::ItemPtr> data)
{
    // An empty page inserts nothing, since beginInsertRows with last below first is invalid.
    if (data.isEmpty())
        return;
    // For example, 50 rows plus 20 new ones announces rows 50 to 69.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + data.size()) - 1);
    m_rows.append(data);
    endInsertRows();
}
