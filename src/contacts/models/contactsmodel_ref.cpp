/*
 * Keeps one source's contacts as a flat Qt list model, plus a cached search text per row and
 * lookup indexes by identity and by canonical number, all changed together under ChangeLock.
 * Public changes run through applyInModelThread; each one reads what it needs under the read lock,
 * releases it, then takes the write locks just for the mutation, inside the begin/end
 * notifications Qt asks for. Loader reloads are sorted off-thread by prepare, then either patched
 * in place by tryUpdateContacts or applied wholesale by replace. Listed records are watched
 * through followRecord so that direct edits refresh search text and views.
 */
#include "contactsmodel_ref.h"

#include "contactadapter4contactsmodel.h"
#include "contactslog.h"
#include "contactssorteralgorithms.h"
#include "contactworkplace.h"
#include "phonenumberstring.h"
#include "pooltask.h"
#include "thumbscontainer.h"
#include "typeregistrars.h"

#include <QPointer>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;

namespace {
const QmlTypeRegistrar<ContactsModel_ref> s_contactsModelQmlRegistrar("ZEL.ViewModel", 1, 0,
                                                                      "ContactsModel_ref");

QString numberKey(const QString &number)
{
    return PhoneNumberString::canonicalForm(number);
}
} // namespace

// The company list's lock first, then this model's: the order every reader
// of the company list takes them in.
class ContactsModel_ref::ChangeLock
{
public:
    // Members are locked in declaration order and unlocked in reverse, so the outer lock is held
    // for the whole time this model's lock is. A null m_outerLock (no company list) leaves
    // QWriteLocker doing nothing.
    explicit ChangeLock(const ContactsModel_ref *model)
        : m_outer(model->m_outerLock)
        , m_own(model->locker())
    { }

private:
    QWriteLocker m_outer;
    QWriteLocker m_own;
};

ContactsModel_ref::ContactsModel_ref(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{
    connectOwnSignals();
}

// Without a loader the model behaves like the parameterless one.
ContactsModel_ref::ContactsModel_ref(AbstractContactsLoader *loader, Type type, QObject *parent)
    : SafeThreadAbstractListModel(parent)
    , m_loader(loader)
    , m_type(type)
{
    connectOwnSignals();
    if (!m_loader)
        return;
    connect(m_loader, &AbstractContactsLoader::reloaded, this, &ContactsModel_ref::onContactsReloaded);
    connect(m_loader, &AbstractContactsLoader::maxContactIdLoaded, this,
            &ContactsModel_ref::onMaxContactIdLoaded);
    // As the loader's QObject parent, the model deletes it when it is itself destroyed.
    m_loader->setParent(this);
}

ContactsModel_ref::~ContactsModel_ref() = default;

// Insertions, removals and resets also ask for a history reload, because they change which
// contacts are listed; moves and value changes only report a change.
void ContactsModel_ref::connectOwnSignals()
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &ContactsModel_ref::someContactsChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this,
            &ContactsModel_ref::someContactsChangedNeedHistoryReload);
    connect(this, &QAbstractItemModel::rowsMoved, this, &ContactsModel_ref::someContactsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ContactsModel_ref::someContactsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            &ContactsModel_ref::someContactsChangedNeedHistoryReload);
    connect(this, &QAbstractItemModel::dataChanged, this, &ContactsModel_ref::someContactsChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ContactsModel_ref::someContactsChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
            &ContactsModel_ref::someContactsChangedNeedHistoryReload);
}

void ContactsModel_ref::setOuterLock(QReadWriteLock *outerLock)
{
    // ChangeLock reads this pointer on every change, so changes made before this call take no
    // outer lock.
    m_outerLock = outerLock;
}

int ContactsModel_ref::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    if (parent.isValid())
        return 0;
    QReadLocker lock(locker());
    return int(m_contacts.size());
}

QVariant ContactsModel_ref::data(const QModelIndex &index, int role) const
{
    if (index.parent().isValid())
        return {};
    // Held to the end: the record's fields change only under the write lock.
    QReadLocker lock(locker());
    return valueAt(index.row(), role);
}

QString ContactsModel_ref::searchTextOf(const Model::Contacts::Base &contact)
{
    // E.g. name "Ann Lee", position "Chief", numbers "101" and "102" give "Ann Lee Chief 101 102";
    // an empty part still adds its blank.
    return QStringList({contact.fullName(), contact.position(), contact.numbers().join(u' ')}).join(u' ');
}

QVariant ContactsModel_ref::valueAt(int row, int role) const
{
    // Out-of-range rows, including -1 from an invalid index, give an empty QVariant.
    if (row < 0 || row >= m_contacts.size())
        return {};
    const ContactPtr_t &contact = m_contacts.at(row);
    // Served from the cache kept alongside m_contacts, so filtering does not rebuild the text on
    // each call.
    if (role == SearchTextRole)
        return m_searchTexts.at(row);
    const Model::Contacts::ContactAdapter4ContactsModel adapter(contact);
    switch (role) {
    case ContactIdentityRole:
        return QVariant::fromValue(adapter.identity());
    case ContactNameRole:
        return adapter.fullname();
    case ContactPositionRole:
        return adapter.position();
    case ContactIconRole:
        return adapter.icon();
    case ContactSelectedRole:
        return adapter.selected();
    case ContactNumberRole:
        return adapter.mainNumber();
    case ContactListNumbersRole:
        return adapter.numbers();
    case MissedCallsRole:
        return adapter.missedCallsCount();
    case UnreadMessagesRole:
        return adapter.unreadMessagesCount();
    case OnlineStateRole:
        return adapter.onlineState();
    case SomeContactNumberInConnectionStateRole:
        return adapter.isSomeNumberInConnectionState();
    case ContactIsKovRole:
        return adapter.isKov();
    case PercentOfCreationRole:
        return int(adapter.percentOfCreation());
    case CreatingTokenRole:
        return adapter.creatingToken();
    case ProcessNameRole:
        return int(adapter.processName());
    case KindRole:
        return int(adapter.kind());
    case HiddenRole:
        return contact->hidden();
    // Only Workplace records have this flag; any other kind of record reports false.
    case IsMineRole: {
        const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(contact.data());
        return workplace ? workplace->isMine() : false;
    }
    case ContactANameRole:
        return adapter.aName();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactsModel_ref::roleNames() const
{
    return {
        {ContactIdentityRole, QByteArrayLiteral("contact_identity")},
        {ContactNameRole, QByteArrayLiteral("contact_name")},
        {ContactPositionRole, QByteArrayLiteral("contact_position")},
        {ContactIconRole, QByteArrayLiteral("contact_icon")},
        {ContactSelectedRole, QByteArrayLiteral("contact_selected")},
        {ContactNumberRole, QByteArrayLiteral("contact_number")},
        {ContactListNumbersRole, QByteArrayLiteral("contact_list_numbers")},
        {MissedCallsRole, QByteArrayLiteral("missed_calls")},
        {UnreadMessagesRole, QByteArrayLiteral("unread_messages")},
        {OnlineStateRole, QByteArrayLiteral("online_state")},
        {SomeContactNumberInConnectionStateRole,
         QByteArrayLiteral("some_contact_number_in_connection_state")},
        {ContactIsKovRole, QByteArrayLiteral("contact_is_kov")},
        {PercentOfCreationRole, QByteArrayLiteral("percent_of_creation")},
        {CreatingTokenRole, QByteArrayLiteral("creating_token")},
        {ProcessNameRole, QByteArrayLiteral("process_name")},
        {KindRole, QByteArrayLiteral("kind")},
        {HiddenRole, QByteArrayLiteral("hidden")},
        {IsMineRole, QByteArrayLiteral("is_mine")},
        {ContactANameRole, QByteArrayLiteral("contact_aname")},
    };
}

// --- Lookups ---

ContactPtr_t ContactsModel_ref::contact(int row) const
{
    QReadLocker lock(locker());
    // An out-of-range row gives a null pointer rather than asserting.
    return row >= 0 && row < m_contacts.size() ? m_contacts.at(row) : ContactPtr_t();
}

ContactPtrList_t ContactsModel_ref::contacts() const
{
    QReadLocker lock(locker());
    return m_contacts;
}

ContactPtr_t ContactsModel_ref::contactByIdentity(const Identity &identity) const
{
    QReadLocker lock(locker());
    // A missing identity yields a default-constructed, null pointer.
    return m_byIdentity.value(identity);
}

ContactPtr_t ContactsModel_ref::contactByNumber(const PhoneNumberString &number) const
{
    QReadLocker lock(locker());
    // The number is reduced to the same canonical key the index was filled with, so any writing of
    // it matches.
    return m_byNumber.value(numberKey(number));
}

ContactPtr_t ContactsModel_ref::contactByCondition(const Predicate &predicate) const
{
    // A null predicate matches nothing instead of being called.
    if (!predicate)
        return {};
    QReadLocker lock(locker());
    for (const ContactPtr_t &contact : m_contacts) {
        if (predicate(contact))
            return contact;
    }
    return {};
}

ContactPtrList_t ContactsModel_ref::contactsByCondition(const Predicate &predicate) const
{
    ContactPtrList_t found;
    if (!predicate)
        return found;
    QReadLocker lock(locker());
    for (const ContactPtr_t &contact : m_contacts) {
        if (predicate(contact))
            found.append(contact);
    }
    return found;
}

std::optional<int> ContactsModel_ref::indexByContact(const ContactConstPtr_t &contact) const
{
    if (!contact)
        return std::nullopt;
    return indexByContactIdentity(contact->identity());
}

std::optional<int> ContactsModel_ref::indexByContactIdentity(const Identity &identity) const
{
    QReadLocker lock(locker());
    const int row = rowOfIdentity(identity);
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

// A linear scan: the identity index gives the record, not its row. Returns -1 when absent.
int ContactsModel_ref::rowOfIdentity(const Identity &identity) const
{
    for (int row = 0; row < m_contacts.size(); ++row) {
        if (m_contacts.at(row)->identity() == identity)
            return row;
    }
    return -1;
}

// Matches on the id text, which update() uses; identity is what the indexes use.
int ContactsModel_ref::rowOfId(const Model::Contacts::Id &id) const
{
    for (int row = 0; row < m_contacts.size(); ++row) {
        if (m_contacts.at(row)->id() == id)
            return row;
    }
    return -1;
}

// --- Indexes (the caller holds the write lock) ---

void ContactsModel_ref::indexContact(const ContactPtr_t &contact)
{
    // QHash::insert replaces an earlier entry for the same identity, so the index names the record
    // indexed last.
    m_byIdentity.insert(contact->identity(), contact);
    // Each number's newest entry goes first among those of its key.
    const QStringList numbers = contact->numbers();
    for (const QString &number : numbers)
        m_byNumber.insert(numberKey(number), contact);
}

void ContactsModel_ref::unindexNumbersOf(const Identity &identity)
{
    // Scans the whole map, since entries are keyed by number and not by owner; every number of
    // that identity is dropped.
    for (auto it = m_byNumber.begin(); it != m_byNumber.end();) {
        if (it.value()->identity() == identity)
            it = m_byNumber.erase(it);
        else
            ++it;
    }
}

// --- Changes ---

void ContactsModel_ref::followRecord(const ContactPtr_t &contact)
{
    // Qt::UniqueConnection lets replace() and insert() call this again on a record already
    // followed without doubling its connections.
    connect(contact.data(), &Model::Contacts::Base::hiddenChanged, this,
            &ContactsModel_ref::onContactHiddenChanged, Qt::UniqueConnection);
    connect(contact.data(), &Model::Contacts::Base::numbersChanged, this,
            &ContactsModel_ref::someContactsChangedNeedHistoryReload, Qt::UniqueConnection);
    // A record changed directly, not through this model: its search text and
    // its views follow.
    const Model::Contacts::Base *record = contact.data();
    connect(record, &Model::Contacts::Base::nameChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
    connect(record, &Model::Contacts::Base::surnameChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
    connect(record, &Model::Contacts::Base::patronymicChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
    connect(record, &Model::Contacts::Base::companyChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
    connect(record, &Model::Contacts::Base::positionChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
    connect(record, &Model::Contacts::Base::numbersChanged, this, &ContactsModel_ref::onContactTextChanged,
            Qt::UniqueConnection);
}

void ContactsModel_ref::onContactTextChanged()
{
    // Only a record's own signal gets here; a direct call has no Base sender and does nothing.
    const auto *record = qobject_cast<const Model::Contacts::Base *>(sender());
    if (!record)
        return;
    int row = -1;
    {
        QReadLocker lock(locker());
        // Matched by pointer, not by identity: only the listed record itself, not a copy holding
        // equal values, has a row.
        for (int at = 0; at < m_contacts.size() && row < 0; ++at) {
            if (m_contacts.at(at).data() == record)
                row = at;
        }
    }
    if (row < 0)
        return;
    // Built outside the locks; the write lock is taken only to store the text.
    const QString searchText = searchTextOf(*record);
    {
        ChangeLock lock(this);
        m_searchTexts[row] = searchText;
    }
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ContactsModel_ref::onContactHiddenChanged(bool, const Identity &identity)
{
    // The flag is ignored: the view simply reads HiddenRole again from the record.
    const std::optional<int> row = indexByContactIdentity(identity);
    if (!row)
        return;
    const QModelIndex changed = index(*row);
    emit dataChanged(changed, changed);
}

bool ContactsModel_ref::add(const ContactPtr_t &contact)
{
    return insert(contact, -1);
}

bool ContactsModel_ref::insert(const ContactPtr_t &contact, int row)
{
    if (!contact)
        return false;
    bool inserted = false;
    // Runs in the model's thread; the captured references stay valid because the call returns only
    // when the lambda is done.
    applyInModelThread([this, &contact, row, &inserted] {
        int at = 0;
        {
            QReadLocker lock(locker());
            // A listed identity is neither inserted again nor moved; inserted stays false.
            if (m_byIdentity.contains(contact->identity()))
                return;
            // A negative or past-the-end row appends, e.g. with 3 rows both -1 and 5 give row 3.
            at = row < 0 || row > m_contacts.size() ? int(m_contacts.size()) : row;
        }
        followRecord(contact);
        const QString searchText = searchTextOf(*contact);
        // The read lock is released before this: the write lock cannot be taken while this thread
        // still holds the read lock.
        beginInsertRows(QModelIndex(), at, at);
        {
            ChangeLock lock(this);
            m_contacts.insert(at, contact);
            m_searchTexts.insert(at, searchText);
            indexContact(contact);
        }
        endInsertRows();
        inserted = true;
        emit contactChanged(contact->identity());
    });
    return inserted;
}

bool ContactsModel_ref::bulkInsertRows(const ContactPtrList_t &contacts)
{
    bool inserted = false;
    applyInModelThread([this, &contacts, &inserted] {
        ContactPtrList_t fresh;
        int first = 0;
        {
            QReadLocker lock(locker());
            QSet<Identity> seen;
            // Null entries, identities already listed and repeats within the batch are skipped,
            // e.g. [A, A, null, B] with A listed leaves only B.
            for (const ContactPtr_t &contact : contacts) {
                if (contact && !m_byIdentity.contains(contact->identity())
                    && !seen.contains(contact->identity())) {
                    seen.insert(contact->identity());
                    fresh.append(contact);
                }
            }
            first = int(m_contacts.size());
        }
        if (fresh.isEmpty())
            return;
        QStringList searchTexts;
        for (const ContactPtr_t &contact : std::as_const(fresh)) {
            followRecord(contact);
            searchTexts.append(searchTextOf(*contact));
        }
        // One notification for the whole new block, e.g. 2 fresh rows after 5 existing ones cover
        // rows 5 to 6.
        beginInsertRows(QModelIndex(), first, first + int(fresh.size()) - 1);
        {
            ChangeLock lock(this);
            m_contacts.append(fresh);
            m_searchTexts.append(searchTexts);
            for (const ContactPtr_t &contact : std::as_const(fresh))
                indexContact(contact);
        }
        endInsertRows();
        inserted = true;
        for (const ContactPtr_t &contact : std::as_const(fresh))
            emit contactChanged(contact->identity());
    });
    return inserted;
}

bool ContactsModel_ref::updateContact(const ContactPtr_t &contact)
{
    if (!contact)
        return false;
    bool updated = false;
    applyInModelThread([this, &contact, &updated] {
        int row = -1;
        {
            QReadLocker lock(locker());
            if (!m_byIdentity.contains(contact->identity()))
                return;
            row = rowOfIdentity(contact->identity());
        }
        // Reached only when the identity index and the rows disagree.
        if (row < 0) {
            qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "row in model not found for "
                                            << Model::Contacts::identityToText(contact->identity());
            return;
        }
        internalUpdateContact(row, contact, searchTextOf(*contact));
        updated = true;
    });
    return updated;
}

void ContactsModel_ref::internalUpdateContact(int row, const ContactPtr_t &contact, const QString &searchText)
{
    const Identity identity = contact->identity();
    bool dropThumbnail = false;
    {
        ChangeLock lock(this);
        const ContactPtr_t stored = m_contacts.at(row);
        // The same pointer means the listed record is already the one given: no copy is made and
        // no signal sent.
        if (stored == contact)
            return;
        // The listed record keeps its pointer and takes the new values, so its numbers are
        // re-keyed to that record, not to the argument.
        if (stored->numbers() != contact->numbers()) {
            unindexNumbersOf(identity);
            const QStringList numbers = contact->numbers();
            for (const QString &number : numbers)
                m_byNumber.insert(numberKey(number), stored);
        }
        // A picture without a hash of its own is known by nothing else: its
        // thumbnail must be made again.
        dropThumbnail = stored->icon() != contact->icon() && stored->iconHash().isEmpty();
        *stored = *contact;
        m_searchTexts[row] = searchText;
    }
    // The thumbnail is dropped and the signals are sent after the locks are released, so slots may
    // query the model.
    if (dropThumbnail)
        ThumbsContainer::instance()->removeThumb(identity, QByteArray());
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
    emit contactChanged(identity);
}

bool ContactsModel_ref::deleteContact(const Identity &identity)
{
    bool removed = false;
    applyInModelThread([this, &identity, &removed] {
        int row = -1;
        {
            QReadLocker lock(locker());
            row = rowOfIdentity(identity);
        }
        if (row < 0) {
            qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "invalid contact identity";
            return;
        }
        removed = removeRow(row);
    });
    return removed;
}

bool ContactsModel_ref::removeRow(int row)
{
    ContactPtr_t contact;
    // The row must be valid: takeAt does no bounds check of its own.
    beginRemoveRows(QModelIndex(), row, row);
    {
        ChangeLock lock(this);
        contact = m_contacts.takeAt(row);
        m_searchTexts.removeAt(row);
        unindexNumbersOf(contact->identity());
        // Another row may hold the same identity (a reload taken as
        // delivered): the index then names that row's record.
        m_byIdentity.remove(contact->identity());
        const int other = rowOfIdentity(contact->identity());
        if (other >= 0)
            indexContact(m_contacts.at(other));
    }
    endRemoveRows();
    // Done after the row is gone, so nothing reacting to the removal is still routed to this
    // model; the local pointer keeps the record alive until the signal below.
    disconnect(contact.data(), nullptr, this, nullptr);
    emit contactChanged(contact->identity());
    return true;
}

bool ContactsModel_ref::deleteContacts(const QList<Identity> &identities)
{
    bool all = true;
    applyInModelThread([this, &identities, &all] {
        // Rows are looked up again for each identity, because every removal shifts the rows after
        // it.
        for (const Identity &identity : identities) {
            int row = -1;
            {
                QReadLocker lock(locker());
                row = rowOfIdentity(identity);
            }
            if (row < 0) {
                qCWarning(lcContacts).noquote() << Q_FUNC_INFO << "invalid contact identity";
                all = false;
                continue;
            }
            removeRow(row);
        }
    });
    return all;
}

bool ContactsModel_ref::move(const ContactPtr_t &contact, int row)
{
    if (!contact)
        return false;
    bool moved = false;
    applyInModelThread([this, &contact, row, &moved] {
        int from = -1;
        {
            QReadLocker lock(locker());
            from = rowOfIdentity(contact->identity());
            // The target must be an existing row, so a move cannot add a row at the end.
            if (from < 0 || row < 0 || row >= m_contacts.size())
                return;
        }
        moved = moveRow(from, row);
    });
    return moved;
}

bool ContactsModel_ref::moveRow(int from, int to)
{
    // Qt rejects a move onto the row's own place, so a no-op is reported as success here.
    if (from == to)
        return true;
    // Qt names the destination as the row the moved one goes before.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return false;
    {
        ChangeLock lock(this);
        m_contacts.move(from, to);
        m_searchTexts.move(from, to);
    }
    endMoveRows();
    return true;
}

void ContactsModel_ref::clear()
{
    // An empty PreparedRows resets the model to no rows, disconnecting every record it listed.
    applyInModelThread([this] { replace(PreparedRows()); });
}

void ContactsModel_ref::update(const ContactPtrList_t &contacts)
{
    applyInModelThread([this, &contacts] {
        ContactPtrList_t wanted;
        for (const ContactPtr_t &contact : contacts) {
            if (contact)
                wanted.append(contact);
        }
        if (wanted.isEmpty()) {
            replace(PreparedRows());
            return;
        }
        // Three passes: insert or update in the wanted order, drop ids not wanted, then move rows
        // up into place. E.g. rows [C, X, A] and wanted [A, B, C] give [C, B, X, A], then [C, B,
        // A], then [A, C, B] and [A, B, C].
        QSet<Model::Contacts::Id> wantedIds;
        for (int position = 0; position < wanted.size(); ++position) {
            const ContactPtr_t &contact = wanted.at(position);
            wantedIds.insert(contact->id());
            int row = -1;
            bool differs = false;
            {
                QReadLocker lock(locker());
                row = rowOfId(contact->id());
                // Records are compared by value; an equal record with the same id is left
                // untouched.
                differs = row >= 0 && *m_contacts.at(row) != *contact;
            }
            // The wanted position is given as the row, so a new contact lands roughly where it
            // belongs before the move pass.
            if (row < 0)
                insert(contact, position);
            else if (differs)
                internalUpdateContact(row, contact, searchTextOf(*contact));
        }
        // Backwards, so that removing a row does not shift the rows still to be checked.
        for (int row = rowCount() - 1; row >= 0; --row) {
            if (!wantedIds.contains(contact(row)->id()))
                removeRow(row);
        }
        for (int position = 0; position < wanted.size() && position < rowCount(); ++position) {
            const Model::Contacts::Id id = wanted.at(position)->id();
            int from = -1;
            {
                QReadLocker lock(locker());
                from = rowOfId(id);
            }
            // Only upward moves: once positions before this one are right, the wanted contact can
            // only sit lower.
            if (from > position)
                moveRow(from, position);
        }
    });
}

int ContactsModel_ref::getNextContactId()
{
    return nextContactIdAbove(0);
}

int ContactsModel_ref::nextContactIdAbove(int floor)
{
    ChangeLock lock(this);
    // E.g. loader max 10, floor 0, largest listed id 15: it becomes 15 and 16 is returned. Ids
    // whose text is not a number are ignored.
    m_maxContactId = std::max({m_maxContactId, floor, largestListedId()});
    return ++m_maxContactId;
}

int ContactsModel_ref::highestKnownContactId() const
{
    QReadLocker lock(locker());
    // A read only: unlike nextContactIdAbove it records nothing.
    return std::max(m_maxContactId, largestListedId());
}

// The caller holds a lock. With no numeric ids listed the result is 0.
int ContactsModel_ref::largestListedId() const
{
    int largest = 0;
    for (const ContactPtr_t &contact : m_contacts) {
        bool isNumber = false;
        const int id = contact->id().toInt(&isNumber);
        if (isNumber && id > largest)
            largest = id;
    }
    return largest;
}

void ContactsModel_ref::onMaxContactIdLoaded(int maxContactId)
{
    ChangeLock lock(this);
    // Overwrites even with a lower value; handing out ids still stays above every listed one.
    m_maxContactId = maxContactId;
}

// --- Reloads ---

ContactsModel_ref::PreparedRows ContactsModel_ref::prepare(ContactPtrList_t contacts)
{
    PreparedRows rows;
    // Static and given its own copy of the list, it runs on the pool without touching any member.
    ContactsSorterAlgorithms::sortByFullname(contacts);
    rows.searchTexts.reserve(contacts.size());
    for (const ContactPtr_t &contact : std::as_const(contacts))
        rows.searchTexts.append(searchTextOf(*contact));
    rows.contacts = std::move(contacts);
    return rows;
}

void ContactsModel_ref::onContactsReloaded(ContactPtrList_t contacts)
{
    // Sorted, and the search texts made, on the global thread pool; only the
    // newest reload is applied, and none reaches a model that is gone.
    const quint64 generation = ++m_reloadGeneration;
    // The list is moved into the task; the result callback checks the generation, which is only
    // touched in the model's thread.
    runOnGlobalPool<PreparedRows>(
        [contacts = std::move(contacts)]() mutable { return prepare(std::move(contacts)); },
        [model = QPointer<ContactsModel_ref>(this), generation](const PreparedRows &rows) {
            if (!model || model->m_reloadGeneration != generation)
                return;
            model->applySortedReload(rows);
        });
}

void ContactsModel_ref::applySortedReload(const PreparedRows &rows)
{
    // In-place updates keep the views' rows and selection; only a change of membership or order
    // resets the model.
    if (!tryUpdateContacts(rows))
        replace(rows);
    // Emitted whichever way the reload was applied.
    emit contactsReloaded();
}

bool ContactsModel_ref::tryUpdateContacts(const PreparedRows &rows)
{
    const ContactPtrList_t &sorted = rows.contacts;
    QList<int> changedRows;
    {
        QReadLocker lock(locker());
        // Identities must match row for row; any difference in count or order falls back to a
        // reset.
        if (sorted.size() != m_contacts.size())
            return false;
        for (int row = 0; row < sorted.size(); ++row) {
            if (sorted.at(row)->identity() != m_contacts.at(row)->identity())
                return false;
        }
        for (int row = 0; row < sorted.size(); ++row) {
            if (*m_contacts.at(row) != *sorted.at(row))
                changedRows.append(row);
        }
    }
    // Updated after the read lock is released, since internalUpdateContact takes the write lock.
    // The prepared search text is reused rather than computed again.
    for (int row : std::as_const(changedRows))
        internalUpdateContact(row, sorted.at(row), rows.searchTexts.at(row));
    return true;
}

void ContactsModel_ref::replace(const PreparedRows &rows)
{
    const ContactPtrList_t &contacts = rows.contacts;
    ContactPtrList_t previous;
    beginResetModel();
    {
        ChangeLock lock(this);
        // The old list is kept so that records which drop out can be disconnected once the reset
        // is over.
        previous = m_contacts;
        m_contacts = contacts;
        m_searchTexts = rows.searchTexts;
        m_byIdentity.clear();
        m_byNumber.clear();
        for (const ContactPtr_t &contact : contacts)
            indexContact(contact);
    }
    endResetModel();
    for (const ContactPtr_t &contact : std::as_const(previous)) {
        // Matched by pointer: a record kept across the reload stays connected.
        if (!contacts.contains(contact))
            disconnect(contact.data(), nullptr, this, nullptr);
    }
    // Every listed record is announced, kept ones included; records that dropped out are not.
    for (const ContactPtr_t &contact : contacts) {
        followRecord(contact);
        emit contactChanged(contact->identity());
    }
}
