#pragma once

#include "contacttypes.h"

#include <QAbstractListModel>
#include <QStringList>

// The user's own address book on the contacts screen: the contacts that have
// phone numbers, page by page as the view scrolls, filtered by the search
// text. Its rows come only from the address-book actions, so it never touches
// the address-book cache itself; it reloads when the cache is reset and when
// access to the address book is granted.
//
// Lives in the GUI thread and is used only there. Each load's filter is a
// copy taken when the load is asked for, so the worker thread never reads
// what the GUI thread changes; answers to loads a newer one overtook are
// dropped.
class PlatformContactsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canFetchMore READ morePagesExpected NOTIFY canFetchMoreChanged)

public:
    enum Roles {
        IndexRole = Qt::UserRole + 1,
        ContactIdRole,
        ContactNameRole,
        ContactNumberRole,
        ContactIconRole,
        ContactIdentityRole,
        ContactThumbReadyRole,
    };

    // Pages are asked for this many matching contacts at a time.
    static constexpr int kPageSize = 20;

    explicit PlatformContactsModel(QObject *parent = nullptr);
    ~PlatformContactsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent) const override;

    bool busy() const { return m_busy; }
    bool morePagesExpected() const { return m_canFetchMore; }
    void setBusy(bool busy);
    void setCanFetchMore(bool canFetchMore);

    // A text equal to the present one only reports sameFilterString().
    void setFilterString(const QString &text);
    QString filterString() const;
    bool contactMatchesFilter(const Model::Contacts::ContactConstPtr_t &contact) const;

public Q_SLOTS:
    // Loads the first page again under the present filter.
    void update();

Q_SIGNALS:
    void busyChanged(bool busy);
    void canFetchMoreChanged(bool canFetchMore);
    void sameFilterString();

private:
    class Filter;

    void onFirstPage(quint64 load, const Model::Contacts::ContactConstPtrList_t &contacts, bool canFetchMore);
    void onNextPage(quint64 load, const Model::Contacts::ContactConstPtrList_t &contacts, bool canFetchMore);
    void resetTo(const Model::Contacts::ContactConstPtrList_t &contacts);

    Model::Contacts::ContactConstPtrList_t m_rows;
    bool m_canFetchMore = true;
    bool m_resetPending = false;
    bool m_busy = false;
    std::unique_ptr<Filter> m_filter;
    // Names the newest first-page load; older answers are dropped.
    quint64 m_load = 0;
};
