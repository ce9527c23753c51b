/*
 * Presents several ContactsModel_ref members as one flat list, their rows one after another in
 * m_members order, and maps each row of this list to a member and a row there by adding up the
 * members' row counts. Every query takes the list's lock for reading for its whole run, and each
 * member gets that same lock as its outer lock, so member rows are read through the
 * *UnderOuterLock calls without the member's own lock. Changes go through applyInModelThread to
 * the members picked by type. The members' model signals are relayed with their rows shifted by
 * the member's offset, each between the matching begin and end calls of this model.
 */
#include "contactsmodel_ref_union.h"

#include "contactslog.h"
#include "phonenumberstring.h"

#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;

ContactsModel_ref_union::ContactsModel_ref_union(ContactsModel_ref *mainModel, QObject *parent)
    : SafeThreadAbstractListModel(parent)
{
    // The main model is the first member, and later members are prepended, so it ends up last in
    // row order.
    addMember(mainModel, true);
}

ContactsModel_ref_union::~ContactsModel_ref_union()
{
    // The members go with the QObject base; nothing of theirs may reach this
    // half-destroyed list on the way.
    for (ContactsModel_ref *member : std::as_const(m_members)) {
        // Clearing the outer lock means a member no longer takes this list's lock, which goes away
        // with this object.
        disconnect(member, nullptr, this, nullptr);
        member->setOuterLock(nullptr);
    }
}

bool ContactsModel_ref_union::addContactsModel(ContactsModel_ref *model)
{
    return addMember(model, false);
}

bool ContactsModel_ref_union::addMember(ContactsModel_ref *model, bool isMain)
{
    if (!model)
        return false;
    {
        // The read lock is released before the reset below, whose signals reach views that read
        // this list through the same lock.
        QReadLocker lock(locker());
        if (m_members.contains(model))
            return false;
    }
    if (model->thread() != thread()) {
        // Its notifications would reach the list queued, after it changed.
        qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "refused: the member lives in another thread";
        return false;
    }
    // As a child, the member is destroyed with the list. With the list's lock as its outer lock,
    // the member's row changes hold that lock.
    model->setParent(this);
    model->setOuterLock(locker());

    // The reset signals stay outside the write lock, since views answering them call rowCount and
    // data, which take the read lock.
    beginResetModel();
    {
        QWriteLocker lock(locker());
        // A new member's rows come first: with the workplaces as main model and service contacts
        // added later, rows 0..n-1 are service contacts.
        m_members.prepend(model);
        if (isMain)
            m_mainModel = model;
        const QHash<int, QByteArray> roles = model->roleNames();
        // QHash::insert overwrites, so when two members use one role number, the name of the
        // member added last is kept.
        for (auto role = roles.cbegin(); role != roles.cend(); ++role)
            m_roleNames.insert(role.key(), role.value());
    }
    // Same thread, so every relay runs at once, inside the member's own
    // announcement.
    connect(model, &QAbstractItemModel::dataChanged, this, &ContactsModel_ref_union::onDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &ContactsModel_ref_union::onModelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &ContactsModel_ref_union::onModelReset);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &ContactsModel_ref_union::onRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ContactsModel_ref_union::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &ContactsModel_ref_union::onRowsAboutToBeMoved);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ContactsModel_ref_union::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ContactsModel_ref_union::onRowsRemoved);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ContactsModel_ref_union::onRowsMoved);
    connect(model, &ContactsModel_ref::someContactsChanged, this,
            &ContactsModel_ref_union::someContactsChanged);
    connect(model, &ContactsModel_ref::contactsReloaded, this, &ContactsModel_ref_union::contactsReloaded);
    connect(model, &ContactsModel_ref::someContactsChangedNeedHistoryReload, this,
            &ContactsModel_ref_union::someContactsChangedNeedHistoryReload);
    connect(model, &ContactsModel_ref::contactChanged, this, &ContactsModel_ref_union::onContactChanged);
    connect(model, &ContactsModel_ref::newContactsDetected, this,
            &ContactsModel_ref_union::newContactsDetected);
    // mainModelReset comes only from the main model's reload, besides the contactsReloaded every
    // member relays.
    if (isMain)
        connect(model, &ContactsModel_ref::contactsReloaded, this, &ContactsModel_ref_union::mainModelReset);
    endResetModel();
    return true;
}

ContactsModel_ref *ContactsModel_ref_union::mainModel() const
{
    QReadLocker lock(locker());
    return m_mainModel;
}

QList<ContactsModel_ref *> ContactsModel_ref_union::contactsModels() const
{
    QReadLocker lock(locker());
    return m_members;
}

// --- Rows ---

int ContactsModel_ref_union::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    if (parent.isValid())
        return 0;
    QReadLocker lock(locker());
    int count = 0;
    for (const ContactsModel_ref *member : m_members)
        count += member->rowCountUnderOuterLock();
    return count;
}

// Called with the lock held. Example: members of 3 and 5 rows; row 4 gives the second member with
// localRow 1; row 8 or a negative row gives nullptr and leaves localRow untouched.
ContactsModel_ref *ContactsModel_ref_union::memberOfRow(int row, int &localRow) const
{
    if (row < 0)
        return nullptr;
    int start = 0;
    for (ContactsModel_ref *member : m_members) {
        const int count = member->rowCountUnderOuterLock();
        if (row < start + count) {
            localRow = row - start;
            return member;
        }
        start += count;
    }
    return nullptr;
}

// Called with the lock held. Returns -1 for an object that is not a member, such as an unknown
// sender.
int ContactsModel_ref_union::offsetOf(const QObject *model) const
{
    int offset = 0;
    for (const ContactsModel_ref *member : m_members) {
        if (member == model)
            return offset;
        offset += member->rowCountUnderOuterLock();
    }
    return -1;
}

QVariant ContactsModel_ref_union::data(const QModelIndex &index, int role) const
{
    if (index.parent().isValid())
        return {};
    QReadLocker lock(locker());
    int localRow = 0;
    const ContactsModel_ref *member = memberOfRow(index.row(), localRow);
    // An index past the last row gives an invalid QVariant.
    return member ? member->dataUnderOuterLock(localRow, role) : QVariant();
}

QHash<int, QByteArray> ContactsModel_ref_union::roleNames() const
{
    QReadLocker lock(locker());
    return m_roleNames;
}

int ContactsModel_ref_union::getIndexOffsetByModel(QObject *model) const
{
    QReadLocker lock(locker());
    return offsetOf(model);
}

bool ContactsModel_ref_union::getModelAndIndexByUnionIndex(int unionIndex, int &row,
                                                           QAbstractItemModel *&model) const
{
    QReadLocker lock(locker());
    int localRow = 0;
    ContactsModel_ref *member = memberOfRow(unionIndex, localRow);
    if (!member)
        return false;
    row = localRow;
    model = member;
    return true;
}

// --- Lookups ---

ContactPtr_t ContactsModel_ref_union::contact(int row) const
{
    QReadLocker lock(locker());
    int localRow = 0;
    const ContactsModel_ref *member = memberOfRow(row, localRow);
    return member ? member->contact(localRow) : ContactPtr_t();
}

ContactPtr_t ContactsModel_ref_union::contactByNumber(const PhoneNumberString &number) const
{
    QReadLocker lock(locker());
    for (const ContactsModel_ref *member : m_members) {
        // The first member in row order that finds the number wins; later members are not asked.
        if (ContactPtr_t found = member->contactByNumber(number))
            return found;
    }
    return {};
}

ContactPtr_t ContactsModel_ref_union::contactByIdentity(const Identity &identity) const
{
    QReadLocker lock(locker());
    for (const ContactsModel_ref *member : m_members) {
        if (ContactPtr_t found = member->contactByIdentity(identity))
            return found;
    }
    return {};
}

ContactPtr_t ContactsModel_ref_union::contactByCondition(const Predicate &predicate) const
{
    if (!predicate)
        return {};
    QReadLocker lock(locker());
    for (const ContactsModel_ref *member : m_members) {
        if (ContactPtr_t found = member->contactByCondition(predicate))
            return found;
    }
    return {};
}

ContactPtrList_t ContactsModel_ref_union::contactsByCondition(const Predicate &predicate) const
{
    ContactPtrList_t found;
    if (!predicate)
        return found;
    QReadLocker lock(locker());
    for (const ContactsModel_ref *member : m_members) {
        // Members of any other type are skipped. The results are appended member after member in
        // row order.
        if (member->type() == ContactsModel_ref::Workplaces
            || member->type() == ContactsModel_ref::ServiceContacts)
            found.append(member->contactsByCondition(predicate));
    }
    return found;
}

std::optional<int> ContactsModel_ref_union::indexByContact(const ContactConstPtr_t &contact) const
{
    if (!contact)
        return std::nullopt;
    return indexByContactIdentity(contact->identity());
}

std::optional<int> ContactsModel_ref_union::indexByContactIdentity(const Identity &identity) const
{
    QReadLocker lock(locker());
    int offset = 0;
    for (const ContactsModel_ref *member : m_members) {
        // Example: members of 3 and 5 rows, with the identity at local row 2 of the second member,
        // gives 3 + 2 = 5.
        if (const std::optional<int> row = member->indexByContactIdentity(identity))
            return offset + *row;
        offset += member->rowCountUnderOuterLock();
    }
    return std::nullopt;
}

// --- Changes: routed to the members in the list's thread, where each member
// takes the list's lock and its own around its change ---

QList<ContactsModel_ref *> ContactsModel_ref_union::membersOfType(ContactsModel_ref::Type type) const
{
    QReadLocker lock(locker());
    // Undefined picks only the main model, or nothing when there is none.
    if (type == ContactsModel_ref::Undefined)
        return m_mainModel ? QList<ContactsModel_ref *> {m_mainModel} : QList<ContactsModel_ref *> {};
    QList<ContactsModel_ref *> members;
    for (ContactsModel_ref *member : m_members) {
        if (member->type() == type)
            members.append(member);
    }
    return members;
}

bool ContactsModel_ref_union::updateContact(const ContactPtr_t &contact)
{
    if (!contact)
        return false;
    bool updated = false;
    // The lambda captures locals by reference and fills updated, as applyInModelThread returns
    // only after running it.
    applyInModelThread([this, &contact, &updated] {
        // A copy taken under the read lock, which is released before the members change, because
        // each member's change takes the list's lock itself.
        const QList<ContactsModel_ref *> members = contactsModels();
        for (ContactsModel_ref *member : members)
            updated = member->updateContact(contact) || updated;
    });
    return updated;
}

bool ContactsModel_ref_union::add(const ContactPtr_t &contact, ContactsModel_ref::Type type)
{
    if (!contact)
        return false;
    bool added = false;
    applyInModelThread([this, &contact, type, &added] {
        const QList<ContactsModel_ref *> members = membersOfType(type);
        for (ContactsModel_ref *member : members)
            added = member->add(contact) || added;
    });
    return added;
}

bool ContactsModel_ref_union::deleteContact(const Identity &identity, ContactsModel_ref::Type type)
{
    bool removed = false;
    applyInModelThread([this, &identity, type, &removed] {
        const QList<ContactsModel_ref *> members = membersOfType(type);
        // Only the first member of the type in row order is asked, even when several share the
        // type.
        if (!members.isEmpty())
            removed = members.first()->deleteContact(identity);
    });
    return removed;
}

bool ContactsModel_ref_union::deleteContacts(const QList<Identity> &identities, ContactsModel_ref::Type type)
{
    bool removed = false;
    applyInModelThread([this, &identities, type, &removed] {
        const QList<ContactsModel_ref *> members = membersOfType(type);
        if (!members.isEmpty())
            removed = members.first()->deleteContacts(identities);
    });
    return removed;
}

int ContactsModel_ref_union::getNextContactId()
{
    const QList<ContactsModel_ref *> members = contactsModels();
    ContactsModel_ref *main = mainModel();
    // Without a main model there is nowhere to count ids, so -1.
    if (!main)
        return -1;
    // Above what every member knows: the service contacts' loader reports the
    // stored personal contacts' ids, which the main model never sees.
    int floor = 0;
    // Example: members reporting 10 and 42 give floor 42, and the main model picks its next id
    // above 42.
    for (const ContactsModel_ref *member : members)
        floor = std::max(floor, member->highestKnownContactId());
    return main->nextContactIdAbove(floor);
}

// --- Relays of the members' announcements ---

void ContactsModel_ref_union::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QList<int> &roles)
{
    int offset = -1;
    {
        QReadLocker lock(locker());
        // The lock is released before emitting, so views reacting to dataChanged can take it.
        offset = offsetOf(sender());
    }
    if (offset < 0 || topLeft.parent().isValid())
        return;
    // Example: member offset 3, member rows 1..2 become rows 4..5 here.
    emit dataChanged(index(offset + topLeft.row()), index(offset + bottomRight.row()), roles);
}

void ContactsModel_ref_union::onModelAboutToBeReset()
{
    // A member's reset resets the whole list, since the offsets of the members after it change
    // too.
    beginResetModel();
}

void ContactsModel_ref_union::onModelReset()
{
    endResetModel();
}

void ContactsModel_ref_union::onRowsAboutToBeInserted(const QModelIndex &parent, int start, int end)
{
    if (parent.isValid())
        return;
    const int offset = getIndexOffsetByModel(sender());
    // Runs before the member's rows change, so the offset comes from the counts of the members in
    // front of it. Example: offset 3, inserting 0..1 announces rows 3..4.
    beginInsertRows(QModelIndex(), offset + start, offset + end);
}

void ContactsModel_ref_union::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int offset = getIndexOffsetByModel(sender());
    beginRemoveRows(QModelIndex(), offset + first, offset + last);
}

void ContactsModel_ref_union::onRowsAboutToBeMoved(const QModelIndex &parentSource, int first, int last,
                                                   const QModelIndex &parentDest, int destination)
{
    // Cleared first, so a flag left from an earlier move cannot end a move that was skipped here.
    m_moveAnnounced = false;
    if (parentSource.isValid() || parentDest.isValid())
        return;
    const int offset = getIndexOffsetByModel(sender());
    // Source and destination are in the same member, so one offset shifts both. beginMoveRows
    // returns false for a move it rejects, and then onRowsMoved must not call endMoveRows.
    m_moveAnnounced =
        beginMoveRows(QModelIndex(), offset + first, offset + last, QModelIndex(), offset + destination);
}

void ContactsModel_ref_union::onRowsInserted(const QModelIndex &parent, int, int)
{
    // Only top-level inserts were begun, so only those are ended.
    if (!parent.isValid())
        endInsertRows();
}

void ContactsModel_ref_union::onRowsRemoved(const QModelIndex &parent, int, int)
{
    if (!parent.isValid())
        endRemoveRows();
}

void ContactsModel_ref_union::onRowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    if (m_moveAnnounced)
        endMoveRows();
    m_moveAnnounced = false;
}

void ContactsModel_ref_union::onContactChanged(const Identity &identity)
{
    emit contactChanged(identity);
}
