#pragma once

#include "callhistoryfilters.h"
#include "connectionerrors.h"
#include "pauseseam.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>

// The own workplace's cloud call history, newest first in the server's
// order, for the calls screen. It shows the calls saved with the current
// account at once, loads pages of 100 walking back in date windows, refreshes
// from its newest row on every fetch and after every call that ends, and
// saves its rows with the account after every merge.
//
// A per-fetch receiver object is the context of every result connection:
// dropping it cancels whatever page or refresh is in flight.
class CallsHistoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Location {
        DefaultLocation = 0,
        SipLocation = 1,
        SoftPhoneLocation = 2,
        FmcLocation = 3,
    };
    Q_ENUM(Location)

    enum Roles {
        IndexRole = Qt::UserRole + 1,
        CallTypeRole,
        UserNumberRole,
        OutNumberRole,
        DurationRole,
        DurationStringRole,
        CallIdRole,
        DateRole,
        TimeRole,
        SectionRole,
        RecordIdRole,
        StatusRole,
    };

    static constexpr int kPageSize = 100;
    static constexpr int kMaxRows = 100000;

    // Waits out the pause before a refresh after a call: the product's runs a
    // coarse timer; a test's takes the pause and ends it when it chooses. The
    // end is dropped with its scope, which goes with the model.
    using Timer = Platform::PauseSeam;

    explicit CallsHistoryModel(QObject *parent = nullptr);

    // Applies to the pauses that start afterwards; an empty timer restores the product's.
    void setTimer(Timer timer);

    // Starts loading with a copy of filter (null: the default filter). An
    // empty model loads its first window; one with rows refreshes from its
    // newest row. autoRefreshCount is -1 for the screen's own fetches.
    Q_INVOKABLE void fetch(CallsHistoryFilterPtr filter, int autoRefreshCount = -1);

    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void fetchStarted();
    void fetchCompleted(bool canFetchMore);
    void fetchError(ConnectionErrors::Type error);
    void autoRefrechingCallsList(int autoRefreshingCount = 0);

private Q_SLOTS:
    bool appendModelData(QList<CloudCallHistoryItemPtr> data, bool isFirstLaunch = false);

private:
    QObject *receiver();
    void removeReceiver();
    using PageHandler = std::function<void(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore)>;

    void doFetch();
    // One page for filter, handled while the current receiver lives.
    void requestPage(const CallsHistoryFilterPtr &filter, const PageHandler &handler);
    void refreshingCallsList(int counter);
    void onPage(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore);
    void onRefreshPage(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore, int counter);
    void onCallsListRefreshing(int count);
    void insertCalls(int at, const QList<CloudCallHistoryItemPtr> &items);
    void saveState();

    QList<CloudCallHistoryItemPtr> m_rows;
    CallsHistoryFilterPtr m_filter;
    CallsHistoryFilterPtr m_refreshFilter;
    QPointer<QObject> m_receiver;
    bool m_canFetchMore = false;
    bool m_defaultPeriod = false;
    QList<CloudCallHistoryItemPtr> m_refreshBuffer;
    bool m_reanchor = true;
    Timer m_timer;
};
