/*
 * Holds the accounts list and the current account for Qt views behind the read-write lock from
 * locker(). Each changing operation runs through applyInModelThread in one order: any begin
 * notification, the change of m_items or of a record's fields under the write lock, release, then
 * the end notification, the records' own signals and dataChanged. After structural changes,
 * followCurrentAccount recomputes m_currentIndex from the m_current record and announceCount
 * compares sizes. The invariant is that a non-null m_current is the record listed at
 * m_currentIndex.
 */
#include "accountsmodel.h"

#include "modellog.h"

#include <QReadLocker>
#include <QWriteLocker>

using Model::Accounts::AccountConstPtr_t;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::AccountPtrList_t;
using Model::Accounts::Base;

AccountsModel::AccountsModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int AccountsModel::rowCount(const QModelIndex &) const
{
    QReadLocker lock(locker());
    return int(m_items.size());
}

QVariant AccountsModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    const int row = index.row();
    // index.row() is read before the validity check; for an invalid index it is -1, which the
    // range test rejects anyway.
    if (!index.isValid() || row < 0 || row >= m_items.size())
        return QVariant();
    const AccountPtr_t account = m_items.at(row);
    switch (role) {
    case AccountIdRole:
        return account->id();
    case AccountNameRole:
        return account->name();
    case AccountLoginRole:
        return account->login();
    case AccountKindRole:
        // The kind leaves as a plain int, so QML reads account_kind as a number.
        return int(account->kind());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> AccountsModel::roleNames() const
{
    QReadLocker lock(locker());
    return {
        {AccountIdRole, QByteArrayLiteral("account_id")},
        {AccountNameRole, QByteArrayLiteral("account_name")},
        {AccountLoginRole, QByteArrayLiteral("account_login")},
        {AccountKindRole, QByteArrayLiteral("account_kind")},
    };
}

void AccountsModel::setItems(const AccountPtrList_t &items)
{
    AccountPtrList_t accounts = items;
    // removeAll compares shared pointers, so only null entries go: a list of 5 with 2 nulls gives
    // 3 rows and logs 2.
    const qsizetype nulls = accounts.removeAll(AccountPtr_t());
    if (nulls > 0)
        qCWarning(lcModel) << Q_FUNC_INFO << "left out" << nulls << "missing accounts";
    applyInModelThread([this, items = std::move(accounts)] {
        // before is the size ahead of the reset; reloading 3 records with 3 others emits no
        // countChanged, only the reset.
        const int before = rowCount();
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_items = items;
            // Before the reset is announced: whoever hears it reads the
            // current account's new record.
            findReloadedCurrentAccount();
        }
        endResetModel();
        // followCurrentAccount takes the write lock itself and emits, so it runs after the locked
        // block and after the reset is announced.
        followCurrentAccount();
        announceCount(before);
    });
}

void AccountsModel::add(const AccountPtr_t &account)
{
    if (!account)
        return;
    applyInModelThread([this, account] {
        // The new row goes at the end: with 4 rows listed it is row 4, and announceCount(4) then
        // sees 5.
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        {
            QWriteLocker lock(locker());
            m_items.append(account);
        }
        endInsertRows();
        followCurrentAccount();
        announceCount(row);
    });
}

void AccountsModel::edit(const AccountPtr_t &account)
{
    if (!account)
        return;
    applyInModelThread([this, account] {
        int row = -1;
        AccountPtr_t listed;
        Base::AssignmentChanges changes;
        {
            // The fields change under the lock, so that readers of the list
            // never see a record half assigned; the record's own signals wait
            // until the lock is released, so their receivers may read the list.
            QWriteLocker lock(locker());
            // The match is by web login or stored id, not by pointer; returning inside the block
            // releases the lock and nothing is announced.
            row = rowOfSameAccount(*account);
            if (row < 0)
                return;
            listed = m_items.at(row);
            // assignFields reports what changed; announceAssignment emits those signals only after
            // the lock is released.
            changes = listed->assignFields(*account);
        }
        listed->announceAssignment(changes);
        const QModelIndex changed = index(row, 0);
        // dataChanged names column 0 and no roles, so views refresh every role of that row.
        emit dataChanged(changed, changed);
    });
}

void AccountsModel::editListed(const AccountConstPtr_t &listed, const AccountPtr_t &values)
{
    if (!listed || !values)
        return;
    applyInModelThread([this, listed, values] {
        int row = -1;
        AccountPtr_t record;
        Base::AssignmentChanges changes;
        {
            QWriteLocker lock(locker());
            // rowOf compares pointers, so a copy of the listed record is never found and the call
            // does nothing.
            row = rowOf(listed);
            if (row < 0)
                return;
            record = m_items.at(row);
            changes = record->assignFields(*values);
        }
        record->announceAssignment(changes);
        const QModelIndex changed = index(row, 0);
        emit dataChanged(changed, changed);
    });
}

void AccountsModel::removeByIndex(int row)
{
    applyInModelThread([this, row] {
        const int before = rowCount();
        // The row is checked in the list's thread against the size at that moment; an out-of-range
        // row changes nothing.
        if (row < 0 || row >= before)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        {
            QWriteLocker lock(locker());
            m_items.removeAt(row);
        }
        endRemoveRows();
        // Removing the current row clears the current account and sets the index to -1; removing a
        // row above it moves the index down: current at 3, remove row 1, index 2.
        followCurrentAccount();
        announceCount(before);
    });
}

void AccountsModel::updateCurrentAccount(const AccountPtr_t &account)
{
    if (!account)
        return;
    applyInModelThread([this, account] {
        int row = -1;
        {
            QWriteLocker lock(locker());
            // No current account means no change. The new record replaces the listed one as a
            // pointer, with no field assignment and so no signals of either record, only
            // dataChanged.
            if (!m_current)
                return;
            row = m_currentIndex;
            m_items[row] = account;
            m_current = account;
        }
        const QModelIndex changed = index(row, 0);
        emit dataChanged(changed, changed);
    });
}

void AccountsModel::setAvailableServicesForCurrentAccount(const QJsonObject &services)
{
    applyInModelThread([this, services] {
        AccountPtr_t current;
        int row = -1;
        bool changed = false;
        {
            // Changed under the lock, as every listed field is: a thread
            // copying the record meanwhile reads the old services or the
            // new ones, never half of an assignment.
            QWriteLocker lock(locker());
            current = m_current;
            row = m_currentIndex;
            if (!current)
                return;
            // dataChanged is emitted even when assignAvailableServices reports no change; only the
            // record's own announcement depends on it.
            changed = current->assignAvailableServices(services);
        }
        if (changed)
            current->announceAvailableServices();
        const QModelIndex rowIndex = index(row, 0);
        emit dataChanged(rowIndex, rowIndex);
    });
}

AccountPtr_t AccountsModel::changeCurrent(const std::function<void(Base &)> &change)
{
    AccountPtr_t changed;
    // change and changed are captured by reference, which holds only because applyInModelThread
    // returns after the lambda has run, as the class contract states.
    applyInModelThread([this, &change, &changed] {
        int row = -1;
        Base::AssignmentChanges changes;
        {
            QWriteLocker lock(locker());
            if (!m_current)
                return;
            changed = m_current;
            row = m_currentIndex;
            // change works on a copy, which is then assigned back under the same lock, so no
            // reader sees the record between the two.
            Base values(*changed);
            change(values);
            changes = changed->assignFields(values);
        }
        changed->announceAssignment(changes);
        const QModelIndex rowIndex = index(row, 0);
        emit dataChanged(rowIndex, rowIndex);
    });
    // The copy belongs to the caller's thread.
    return copyOf(changed);
}

int AccountsModel::currentIndex() const
{
    QReadLocker lock(locker());
    return m_currentIndex;
}

void AccountsModel::setCurrentIndex(int index)
{
    // The index is not range-checked: an index outside the list becomes m_currentIndex with no
    // current record.
    applyInModelThread([this, index] { makeCurrent(index); });
}

void AccountsModel::setCurrent(const AccountPtr_t &account)
{
    applyInModelThread([this, account] {
        const int row = indexByAccount(account);
        if (row >= 0)
            makeCurrent(row);
    });
}

void AccountsModel::setCurrentByLogin(const QString &login)
{
    applyInModelThread([this, login] {
        const int row = indexByLogin(login);
        if (row >= 0)
            makeCurrent(row);
    });
}

AccountPtr_t AccountsModel::currentItem() const
{
    QReadLocker lock(locker());
    return m_current;
}

AccountPtr_t AccountsModel::currentItemCopy() const
{
    QReadLocker lock(locker());
    // The copy has no parent and is owned only by the returned pointer.
    return m_current ? AccountPtr_t(new Base(*m_current)) : AccountPtr_t();
}

AccountPtr_t AccountsModel::copyOf(const AccountConstPtr_t &listed) const
{
    QReadLocker lock(locker());
    return listed ? AccountPtr_t(new Base(*listed)) : AccountPtr_t();
}

AccountPtr_t AccountsModel::itemByIndex(int row) const
{
    QReadLocker lock(locker());
    // A row outside the list gives the empty account, not null, unlike currentItem().
    return row >= 0 && row < m_items.size() ? m_items.at(row) : Base::empty();
}

int AccountsModel::indexByLogin(const QString &login) const
{
    QReadLocker lock(locker());
    return rowByLogin(login);
}

int AccountsModel::indexBySipLogin(const QString &sipLogin) const
{
    // Without this, an empty text would match the first account without a web login whose SIP
    // login is empty as well.
    if (sipLogin.isEmpty())
        return -1;
    QReadLocker lock(locker());
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        const AccountPtr_t &account = m_items.at(row);
        if (account->login().isEmpty() && account->sipLogin() == sipLogin)
            return int(row);
    }
    return -1;
}

int AccountsModel::indexByAccount(const AccountConstPtr_t &account) const
{
    QReadLocker lock(locker());
    return rowOf(account);
}

AccountPtr_t AccountsModel::accountById(int id) const
{
    QReadLocker lock(locker());
    for (const AccountPtr_t &account : m_items)
        if (account->id() == id)
            return account;
    // With duplicate ids the first row wins; no match gives the empty account.
    return Base::empty();
}

AccountPtr_t AccountsModel::firstAccount() const
{
    QReadLocker lock(locker());
    return m_items.isEmpty() ? Base::empty() : m_items.first();
}

AccountPtr_t AccountsModel::lastAccount() const
{
    QReadLocker lock(locker());
    return m_items.isEmpty() ? Base::empty() : m_items.last();
}

AccountPtr_t AccountsModel::firstActiveAccount() const
{
    QReadLocker lock(locker());
    for (const AccountPtr_t &account : m_items)
        if (account->id() != -1)
            return account;
    return Base::empty();
}

QVariantMap AccountsModel::get(int row) const
{
    QReadLocker lock(locker());
    const QModelIndex rowIndex = index(row, 0);
    QVariantMap result;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        result.insert(QString::fromLatin1(it.value()), data(rowIndex, it.key()));
    return result;
}

int AccountsModel::rowOf(const AccountConstPtr_t &account) const
{
    if (!account)
        return -1;
    // Pointer identity, not contents, decides the match.
    for (qsizetype row = 0; row < m_items.size(); ++row)
        if (m_items.at(row) == account)
            return int(row);
    return -1;
}

int AccountsModel::rowByLogin(const QString &login) const
{
    // An empty login matches the first account without a web login; rowOfSameAccount falls back to
    // the id for that case.
    for (qsizetype row = 0; row < m_items.size(); ++row)
        if (m_items.at(row)->login() == login)
            return int(row);
    return -1;
}

void AccountsModel::findReloadedCurrentAccount()
{
    // Nothing to find when there is no current account or its very record is still listed.
    if (!m_current || rowOf(m_current) >= 0)
        return;
    // A reload from the database brings new records for the same accounts:
    // the current account is the one with its web login, or, without one,
    // the stored account with its id.
    const int row = rowOfSameAccount(*m_current);
    m_current = row >= 0 ? m_items.at(row) : AccountPtr_t();
}

int AccountsModel::rowOfSameAccount(const Base &account) const
{
    if (!account.login().isEmpty())
        return rowByLogin(account.login());
    // Accounts without a web login share the empty one: only the stored id tells them apart.
    if (account.id() < 0)
        return -1;
    for (qsizetype row = 0; row < m_items.size(); ++row)
        if (m_items.at(row)->login().isEmpty() && m_items.at(row)->id() == account.id())
            return int(row);
    return -1;
}

void AccountsModel::followCurrentAccount()
{
    int row = -1;
    {
        QWriteLocker lock(locker());
        if (m_current) {
            row = rowOf(m_current);
            if (row < 0)
                m_current.reset();
        }
        // When m_current is null, row stays -1, so an out-of-range index left by setCurrentIndex
        // is reset to -1 here with a signal.
        if (row == m_currentIndex)
            return;
        m_currentIndex = row;
    }
    emit currentIndexChanged(row);
}

void AccountsModel::makeCurrent(int row)
{
    {
        QWriteLocker lock(locker());
        // The same index changes nothing, even if the record at that row was replaced meanwhile.
        if (row == m_currentIndex)
            return;
        m_currentIndex = row;
        m_current = row >= 0 && row < m_items.size() ? m_items.at(row) : AccountPtr_t();
    }
    emit currentIndexChanged(row);
}

void AccountsModel::announceCount(int before)
{
    // rowCount takes the read lock, so announceCount is called only outside the write-lock blocks.
    const int now = rowCount();
    if (now != before)
        emit countChanged(now);
}
