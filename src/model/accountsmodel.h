#pragma once

#include "accountbase.h"
#include "safethreadabstractlistmodel.h"

#include <QJsonObject>
#include <QVariantMap>

#include <functional>

// The list of the user's accounts and the current account.
//
// Thread contract (docs/threaded-models.md): the list lives in the GUI thread,
// where its views are. The worker thread, which decides what it holds, calls
// the changing operations; each runs in the list's thread and returns when the
// views have seen it. Every thread reads under the read lock. The current
// account is tracked as a record, so removals and reloads keep it (or clear
// it when it is gone) instead of leaving its row number on another account.
class AccountsModel : public SafeThreadAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int length READ count NOTIFY countChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    // 260 is left unused: it named the password, which no view may read.
    enum Roles {
        AccountIdRole = Qt::UserRole + 1,
        AccountNameRole = Qt::UserRole + 2,
        AccountLoginRole = Qt::UserRole + 3,
        AccountKindRole = Qt::UserRole + 5,
    };

    explicit AccountsModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    void add(const Model::Accounts::AccountPtr_t &account);
    // Assigns account to the listed record of the same account (which keeps
    // its identity): the one with its web login, or, without one, the one
    // without a web login with its stored id; nothing when none is listed.
    void edit(const Model::Accounts::AccountPtr_t &account);
    // Assigns values to that very record while it is listed: unlike edit, it
    // cannot hit another account that shares an (empty) login. Nothing when
    // the record has left the list.
    void editListed(const Model::Accounts::AccountConstPtr_t &listed,
                    const Model::Accounts::AccountPtr_t &values);
    void removeByIndex(int row);
    // Puts account in the current row in place of the listed record.
    void updateCurrentAccount(const Model::Accounts::AccountPtr_t &account);
    void setAvailableServicesForCurrentAccount(const QJsonObject &services);
    // Changes the current account's record in the list's thread, reading
    // and writing it under one lock: what another thread set meanwhile is
    // kept, where a copy taken earlier and assigned back would write over
    // it. Returns a copy of the changed record; null without a current
    // account. change must not touch the list.
    Model::Accounts::AccountPtr_t changeCurrent(const std::function<void(Model::Accounts::Base &)> &change);

    int currentIndex() const;
    Q_INVOKABLE void setCurrentIndex(int index);
    void setCurrent(const Model::Accounts::AccountPtr_t &account);
    void setCurrentByLogin(const QString &login);

    // Null when no account is current. The record itself: its fields may be
    // read in the list's thread and in a thread that changes the list (which
    // waits while a change runs); other threads read currentItemCopy().
    Model::Accounts::AccountPtr_t currentItem() const;
    // A copy of the current account taken under the lock, without parent; null
    // when no account is current.
    Model::Accounts::AccountPtr_t currentItemCopy() const;
    // A copy of a listed record taken under the lock, without parent; null
    // for null.
    Model::Accounts::AccountPtr_t copyOf(const Model::Accounts::AccountConstPtr_t &listed) const;
    // The empty account (Base::empty()) for a row outside the list.
    Model::Accounts::AccountPtr_t itemByIndex(int row) const;
    Model::Accounts::AccountPtr_t getItemByIndex(int row) const { return itemByIndex(row); }
    int indexByLogin(const QString &login) const;
    // First row of an account without a web login whose SIP login is
    // sipLogin; -1 for an empty text or none.
    int indexBySipLogin(const QString &sipLogin) const;
    int indexByAccount(const Model::Accounts::AccountConstPtr_t &account) const;
    Model::Accounts::AccountPtr_t accountById(int id) const;
    Model::Accounts::AccountPtr_t firstAccount() const;
    Model::Accounts::AccountPtr_t lastAccount() const;
    Model::Accounts::AccountPtr_t firstActiveAccount() const;
    Q_INVOKABLE QVariantMap get(int row) const;

public slots:
    void setItems(const Model::Accounts::AccountPtrList_t &items);

signals:
    void currentIndexChanged(int index);
    void countChanged(int count);

private:
    // The caller holds the read lock.
    int rowOf(const Model::Accounts::AccountConstPtr_t &account) const;
    int rowByLogin(const QString &login) const;
    // The row of the record of the same account as account (see edit()), or -1.
    int rowOfSameAccount(const Model::Accounts::Base &account) const;
    // Under the write lock, after the items were replaced: the current
    // account's record in the new items, or none.
    void findReloadedCurrentAccount();
    // In the list's thread after a structural change: the current index
    // follows the current record; -1 when the record left the list.
    void followCurrentAccount();
    void makeCurrent(int row);
    void announceCount(int before);

    Model::Accounts::AccountPtrList_t m_items;
    int m_currentIndex = -1;
    Model::Accounts::AccountPtr_t m_current;
};
