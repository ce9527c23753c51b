#pragma once

#include "callhistoryfilters.h"
#include "connectionerrors.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

// The company's call records for the records screen, in the server's order,
// loaded page by page. Without a start date it walks back from today in
// windows of whole days: an exhausted window with rows moves to the 30 days
// before it, an empty one to the 365 days before it, and an empty window of
// more than 364 days ends the walk. With the caller's period it pages by
// offset within it.
//
// Lives in the GUI thread. A per-fetch receiver object is the context of the
// page result: dropping it (a new fetch) cancels the page in flight.
class RecordsHistoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using Item = RecordsHistoryItem;
    using ItemPtr = RecordsHistoryItemPtr;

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
        UserNameRole,
        UserNumberRole,
        UserNumberLocationRole,
        OutNameRole,
        OutNumberRole,
        OutNumberLocationRole,
        DurationRole,
        DurationStringRole,
        DateRole,
        TimeRole,
        SectionRole,
        RecordIdRole,
    };

    static constexpr int kPageSize = 100;

    explicit RecordsHistoryModel(QObject *parent = nullptr);

    // Starts loading a first page with a copy of filter (null: the default
    // filter), cancelling any page in flight; with resetBeforeLoad the rows
    // go at once, otherwise when the first page arrives.
    void fetch(RecordsHistoryFilterPtr filter, bool resetBeforeLoad);

    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void fetchStarted();
    void fetchCompleted(bool canFetchMore);
    void fetchError(ConnectionErrors::Type error);

private Q_SLOTS:
    void resetModelData();
    void appendModelData(QList<RecordsHistoryModel::ItemPtr> data);

private:
    QObject *receiver();
    void removeReceiver();
    void doFetch(bool continued);
    void onPage(const QList<ItemPtr> &records, bool canFetchMore, bool continued);

    QList<ItemPtr> m_rows;
    RecordsHistoryFilterPtr m_filter;
    QPointer<QObject> m_receiver;
    bool m_canFetchMore = false;
    bool m_defaultPeriod = false;
};
