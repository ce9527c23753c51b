/*
 * Ties the flat and grouped models to database commands: seen marks and deletions are posted to
 * the database thread and applied to both models at once, the flat model first when adding and the
 * grouped one first when deleting. Each load captures the current generation; its queued answers
 * are dropped once startGeneration has moved on, and seen marks made meanwhile are replayed onto
 * the loaded list. A reload reads the first screen, then chains loadPage from each returned end
 * position until a part comes back complete.
 */
#include "historymanager.h"

#include "accountbase.h"
#include "aggregatecallsmodel.h"
#include "callslog.h"
#include "databasethreadservice.h"
#include "dbc_historyextdataloader.h"
#include "dbc_historyloader.h"
#include "dbc_historypageloader.h"
#include "dbc_historyremover.h"
#include "dbc_historyseenupdater.h"
#include "historymodel.h"

#include <QCoreApplication>
#include <QThread>

HistoryManager::HistoryManager(CurrentAccount currentAccount, QObject *parent)
    : QObject(parent)
    , m_currentAccount(std::move(currentAccount))
    , m_aggregate(new AggregateCallsModel(nullptr))
    , m_history(new HistoryModel(nullptr))
{
    // Remembered so that followCurrentAccount can tell a switch of account.
    m_accountId = getCurrentAccountId();
    // The groups read the flat model's events: their flags change under both locks.
    m_history->shareEventsWith(m_aggregate->locker());
    // Views read the history in the GUI thread, where its changes must be
    // announced: the models live there, not as the manager's children.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        // Without an application instance the models stay in the constructing thread.
        m_aggregate->moveToThread(application->thread());
        m_history->moveToThread(application->thread());
    }
}

HistoryManager::~HistoryManager() = default;

void HistoryManager::ReleaseInItsThread::operator()(QObject *model) const
{
    // A view in the GUI thread may still hold the model while the worker
    // thread ends: it goes when its own thread next serves events.
    if (model->thread() == QThread::currentThread())
        delete model;
    else
        model->deleteLater();
}

QAbstractItemModel *HistoryManager::history() const
{
    return m_history.get();
}

QAbstractItemModel *HistoryManager::aggregateCallsHistory() const
{
    return m_aggregate.get();
}

int HistoryManager::getCurrentAccountId() const
{
    const QSharedPointer<const Model::Accounts::Base> account =
        m_currentAccount ? m_currentAccount() : nullptr;
    return account ? account->id() : -1;
}

void HistoryManager::addHistoryEvent(QSharedPointer<HistoryEvent> event)
{
    if (!event)
        return;
    // Each added event advances the counter, so getNextEventId and loadNewEventsFromDb start above
    // it.
    ++m_maxEventId;
    m_history->addNewItem(event);
    m_aggregate->addNewItemIfPossible(event);
}

void HistoryManager::load(int afterEventId, void (HistoryManager::*onLoaded)(HistoryEventPtrList_t))
{
    const int accountId = getCurrentAccountId();
    qCDebug(lcCalls).noquote() << Q_FUNC_INFO << "account" << accountId << "after" << afterEventId;
    // Captured now: the answer is used only if the generation still matches, and only seen marks
    // recorded after this mark are replayed.
    const quint64 generation = m_generation;
    const qsizetype seenMark = m_seenWhileLoading.mark();
    auto *loader = new DBC_HistoryLoader(accountId, afterEventId);
    connect(loader, &DBC_HistoryLoader::maxEventIdLoaded, this, [this, generation](int maxEventId) {
        if (generation == m_generation)
            onMaxEventIdLoaded(maxEventId);
    });
    connect(loader, &DBC_HistoryLoader::reloaded, this,
            [this, generation, seenMark, onLoaded](HistoryEventPtrList_t list) {
                if (generation != m_generation)
                    return;
                // The database read may predate these marks, so they are replayed onto the list
                // before the handler sees it.
                m_seenWhileLoading.applySince(seenMark, list);
                (this->*onLoaded)(std::move(list));
            });
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void HistoryManager::startGeneration()
{
    ++m_generation;
    // The old generation's seen marks are dropped along with its loads.
    m_seenWhileLoading.clear();
}

void HistoryManager::onContactsReloaded()
{
    // A full reload supersedes any load still on its way.
    startGeneration();
    m_accountId = getCurrentAccountId();
    loadPage(HistoryReadPosition());
}

void HistoryManager::loadPage(const HistoryReadPosition &after)
{
    // An unstarted position means the first screen, firstScreenCalls events that reset both
    // models; a started one reads olderCallsPart more below them.
    const bool firstScreen = !after.started;
    qCDebug(lcCalls).noquote() << Q_FUNC_INFO << "account" << m_accountId
                               << (firstScreen ? "first screen" : "older calls");
    const quint64 generation = m_generation;
    const qsizetype seenMark = m_seenWhileLoading.mark();
    auto *loader =
        new DBC_HistoryPageLoader(m_accountId, firstScreen ? firstScreenCalls : olderCallsPart, after);
    connect(loader, &DBC_HistoryPageLoader::maxEventIdLoaded, this, [this, generation](int maxEventId) {
        if (generation == m_generation)
            onMaxEventIdLoaded(maxEventId);
    });
    connect(loader, &DBC_HistoryPageLoader::pageLoaded, this,
            [this, generation, seenMark, firstScreen](HistoryEventPtrList_t list, HistoryReadPosition end,
                                                      bool complete) {
                if (generation != m_generation)
                    return;
                // The part was read before what the user marked seen since was stored.
                m_seenWhileLoading.applySince(seenMark, list);
                if (firstScreen)
                    onHistoryReloaded(std::move(list));
                else
                    onOlderEventsLoaded(std::move(list));
                // An incomplete part chains the next one from where it ended; a clear in between
                // makes the generation check above return before chaining.
                if (!complete)
                    loadPage(end);
            });
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void HistoryManager::loadNewEventsFromDb()
{
    // The answer goes to onLoadNewEventsFromDb, which adds the events at the top.
    load(m_maxEventId, &HistoryManager::onLoadNewEventsFromDb);
}

void HistoryManager::followCurrentAccount()
{
    const int current = getCurrentAccountId();
    // On another account, clear() first drops the old account's loads; it does not start a reload.
    if (current == m_accountId)
        return;
    clear();
    m_accountId = current;
}

void HistoryManager::clear()
{
    // The generation moves first, so a load answering later cannot refill the emptied models.
    startGeneration();
    HistoryEventPtrList_t none;
    m_history->setItems(none);
    m_aggregate->clear();
}

void HistoryManager::onMaxEventIdLoaded(int maxEventId)
{
    // The database's value replaces the counter, including increments made after the loader was
    // posted.
    m_maxEventId = maxEventId;
}

void HistoryManager::watchExtendedData(const HistoryEventPtrList_t &events)
{
    // UniqueConnection keeps a repeated watch of the same event object from connecting twice.
    for (const HistoryEventPtr_t &event : events)
        connect(event.data(), &HistoryEvent::needLoadExtendedData, this,
                &HistoryManager::onNeedLoadExtendedData, Qt::UniqueConnection);
}

void HistoryManager::onHistoryReloaded(HistoryEventPtrList_t list)
{
    watchExtendedData(list);
    m_history->setItems(list);
    m_aggregate->setItems(list);
}

void HistoryManager::onLoadNewEventsFromDb(HistoryEventPtrList_t list)
{
    watchExtendedData(list);
    // Walked from the end because each add goes to row 0: for a newest-first list [c, b, a] the
    // adds run a, b, c and the rows read c, b, a.
    for (auto event = list.crbegin(); event != list.crend(); ++event) {
        m_history->addNewItem(*event);
        m_aggregate->addNewItemIfPossible(*event);
    }
}

void HistoryManager::onOlderEventsLoaded(HistoryEventPtrList_t list)
{
    watchExtendedData(list);
    m_history->appendOlderItems(list);
    m_aggregate->appendOlderItems(list);
}

void HistoryManager::setSeenAllCalls()
{
    // Recording in m_seenWhileLoading keeps a part read before the database update from bringing
    // the calls back unseen.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEvent::Calls, getCurrentAccountId()));
    m_seenWhileLoading.allCallsSeen();
    m_history->setSeenEventsByKind(HistoryEvent::Calls);
    m_aggregate->updateEvents();
}

void HistoryManager::setSeenEventHistory(QList<QSharedPointer<const HistoryEvent>> events, bool seen)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistorySeenUpdater(events, seen));
    // Null events are skipped; the ids let later load answers replay this mark.
    QSet<qint64> eventIds;
    for (const auto &event : std::as_const(events))
        if (event)
            eventIds.insert(event->id());
    m_seenWhileLoading.eventsSeen(eventIds, seen);
    m_history->setSeenEvents(events, seen);
    m_aggregate->updateEvents(events);
}

void HistoryManager::deleteEventsFromHistory(QList<QSharedPointer<const AggregateHistoryEvent>> groups)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(groups));
    // The events of each group, taken before the grouped model lets them go.
    QList<HistoryEventConstPtrList_t> events;
    for (const auto &group : std::as_const(groups))
        if (group)
            events.append(group->getEvents());
    m_aggregate->deleteEventsFromHistoryIfPossible(groups);
    // The flat model removes each group's events by object identity.
    for (const HistoryEventConstPtrList_t &groupEvents : std::as_const(events))
        m_history->deleteEventsFromHistory(groupEvents);
}

void HistoryManager::deleteEventsFromHistory(QList<int> eventIds)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(eventIds));
    m_aggregate->deleteEventsFromHistoryIfPossible(eventIds);
    m_history->deleteEventsFromHistory(eventIds);
}

void HistoryManager::deleteEventsFromHistoryByKind(HistoryEvent::EventKind kind)
{
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryRemover(kind, getCurrentAccountId()));
    // Only the calls kind empties the grouped call model; other kinds touch just the flat model.
    if (kind == HistoryEvent::Calls)
        m_aggregate->clear();
    m_history->deleteEventsFromHistoryByKind(kind);
}

void HistoryManager::onNeedLoadExtendedData(int inEventId, HistoryEvent::EventKind inKind)
{
    auto *loader = new DBC_HistoryExtDataLoader(inEventId, inKind);
    connect(loader, &DBC_HistoryExtDataLoader::extDataLoaded, this, &HistoryManager::onExtendedDataLoaded);
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void HistoryManager::onExtendedDataLoaded(int inEventId, HistoryEvent::EventKind inKind, QVariantHash extData)
{
    // The grouped row is announced only when the flat model took the data and the kind is calls.
    if (m_history->setItemExtData(inEventId, inKind, extData) && inKind == HistoryEvent::Calls)
        m_aggregate->updateEvent(inEventId);
}
