/*
 * Shows the owner's hash of contact information requesters to views, one row per entry, in the
 * hash's order of iteration. Every read takes the read lock of the thread-safe base. The owner
 * changes the hash itself and then calls update(), so the views read every row again.
 */
#include "appealmodel.h"

#include "contactinforequester.h"

#include <QReadLocker>

AppealModel::AppealModel(const Requesters &requesters, QObject *parent)
    : SafeThreadAbstractListModel(parent)
    , m_requesters(requesters)
{ }

int AppealModel::rowCount(const QModelIndex &) const
{
    QReadLocker lock(locker());
    return int(m_requesters.size());
}

QVariant AppealModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    if (index.row() < 0 || index.row() >= m_requesters.size())
        return {};
    // The hash's own order, which holds while the hash does not change.
    const QSharedPointer<ContactInfoRequester> requester =
        std::next(m_requesters.cbegin(), index.row()).value();
    if (!requester)
        return {};
    switch (role) {
    case IdRole:
        return requester->identity();
    case NameRole: {
        // A requester whose contact has not been found yet gives no name. Otherwise the name comes
        // from the contact's fullName property.
        const QObject *contact = requester->contact();
        if (!contact)
            return {};
        return contact->property("fullName").toString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AppealModel::roleNames() const
{
    QReadLocker lock(locker());
    return {{NameRole, "roleName"}, {IdRole, "roleId"}};
}

void AppealModel::update()
{
    // Nothing changes between the two calls, because the hash has already changed. The reset makes
    // every view drop its rows and read them all again.
    beginResetModel();
    endResetModel();
}
