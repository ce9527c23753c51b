#pragma once

#include "aggregatehistoryevent.h"
#include "historyevent.h"
#include "historyreadposition.h"
#include "seenwhileloading.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariantHash>

#include <functional>
#include <memory>

class AggregateCallsModel;
class HistoryModel;
class QAbstractItemModel;
namespace Model::Accounts {
class Base;
}

// Holds the local call history of the current account on the interactor's
// worker thread: loads it from the database, takes each newly recorded call,
// marks calls seen and deletes them, in the database and in both models.
//
// Thread contract: the manager lives on the worker thread; its two models live
// in the GUI thread with their views, and each change the manager asks of them
// returns once the views saw it. Database commands run on the database thread
// and answer queued. A load answers only while it is the latest one asked
// for: a sign-out or an account switch in between drops it.
class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // Reads the current account through the function at each use, so it
    // follows sign-in and sign-out without being told.
    using CurrentAccount = std::function<QSharedPointer<const Model::Accounts::Base>()>;

    // A reload reads the newest calls first, as many as the first screen of
    // either list can show (a run of one party's calls is one grouped row),
    // and the older ones after they are shown, in parts of olderCallsPart,
    // so that a command posted meanwhile (storing a new call) waits for one
    // part at most.
    static constexpr int firstScreenCalls = 200;
    static constexpr int olderCallsPart = 20000;

    explicit HistoryManager(CurrentAccount currentAccount, QObject *parent = nullptr);
    ~HistoryManager() override;

    // The flat history, newest first, and the grouped calls. They live in
    // the views' thread; the manager keeps the only owning references.
    QAbstractItemModel *history() const;
    QAbstractItemModel *aggregateCallsHistory() const;
    HistoryModel *historyModel() const { return m_history.get(); }
    AggregateCallsModel *aggregateCallsModel() const { return m_aggregate.get(); }

    // The current account's id, -1 without one.
    int getCurrentAccountId() const;
    // The largest event id known: from the last load, counted on by each
    // event added since.
    int maxEventId() const { return m_maxEventId; }
    int getNextEventId() { return ++m_maxEventId; }

    void setSeenEventHistory(QList<QSharedPointer<const HistoryEvent>> events, bool seen);
    void deleteEventsFromHistory(QList<QSharedPointer<const AggregateHistoryEvent>> groups);
    void deleteEventsFromHistory(QList<int> eventIds);
    void deleteEventsFromHistoryByKind(HistoryEvent::EventKind kind);
    // Empties both models and drops any load in flight.
    void clear();
    // Empties the models when the current account is another than the one
    // whose calls they hold; a change of the list that keeps the account
    // current keeps them.
    void followCurrentAccount();

public Q_SLOTS:
    // A newly recorded event, at the top.
    void addHistoryEvent(QSharedPointer<HistoryEvent> event);
    // Reloads the whole history of the current account: the models are reset
    // with the newest calls, and the older ones are added below them.
    void onContactsReloaded();
    // Adds the events stored since the last load.
    void loadNewEventsFromDb();
    // Marks every call of the current account seen, stored and shown.
    void setSeenAllCalls();

private Q_SLOTS:
    void onMaxEventIdLoaded(int maxEventId);
    void onHistoryReloaded(HistoryEventPtrList_t list);
    void onLoadNewEventsFromDb(HistoryEventPtrList_t list);
    void onOlderEventsLoaded(HistoryEventPtrList_t list);
    void onNeedLoadExtendedData(int inEventId, HistoryEvent::EventKind inKind);
    void onExtendedDataLoaded(int inEventId, HistoryEvent::EventKind inKind, QVariantHash extData);

private:
    struct ReleaseInItsThread
    {
        void operator()(QObject *model) const;
    };
    // Posts a loader whose answers reach the handler only while no later
    // load or clear was asked for.
    void load(int afterEventId, void (HistoryManager::*onLoaded)(HistoryEventPtrList_t));
    // Reads the calls after the position: the first screen from the top,
    // then the older ones part by part, each while no later load or clear
    // was asked for.
    void loadPage(const HistoryReadPosition &after);
    void watchExtendedData(const HistoryEventPtrList_t &events);

    // A new generation drops the loads on their way.
    void startGeneration();

    CurrentAccount m_currentAccount;
    int m_maxEventId = 0;
    quint64 m_generation = 0;
    // What was marked seen while the current generation's loads were on their way.
    SeenWhileLoading m_seenWhileLoading;
    // The account whose calls the models hold or are loading; -1 for none.
    int m_accountId = -1;
    std::unique_ptr<AggregateCallsModel, ReleaseInItsThread> m_aggregate;
    std::unique_ptr<HistoryModel, ReleaseInItsThread> m_history;
};
