#pragma once

#include "abstractcontactsloader.h"
#include "contactbase.h"
#include "safethreadabstractlistmodel.h"

#include <QHash>
#include <QMultiMap>

#include <functional>
#include <optional>

class PhoneNumberString;

// The list of the contacts of one source, fed by the loader it owns: every
// reload is sorted by full name on the global thread pool, then either
// updates the rows in place (same contacts in the same order) or resets the
// list. Lookups by identity and by number go through indexes kept with the
// rows.
//
// Thread contract (docs/threaded-models.md): the model lives in the thread of
// its views, with its loader; changes asked for from another thread run there
// and return when done. Queries hold the read lock and may come from any
// thread. A list that is a member of a company list (ContactsModel_ref_union)
// also holds the company list's write lock while its rows change, so that
// nobody reading the company list sees a member half-way through a change.
// Listed records are changed only inside the model's changes.
class ContactsModel_ref : public SafeThreadAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)

public:
    // The source of a list. Undefined is also what the company list's
    // operations take to mean its main list.
    enum Type {
        Undefined = 0,
        Workplaces = 4,
        ServiceContacts = 6,
    };
    Q_ENUM(Type)

    enum Roles {
        // The search text: full name, position and numbers, blank-separated.
        SearchTextRole = Qt::DisplayRole,
        ContactIdentityRole = Qt::UserRole + 1,
        ContactNameRole,
        ContactPositionRole,
        ContactIconRole,
        ContactSelectedRole,
        ContactNumberRole,
        ContactListNumbersRole,
        MissedCallsRole,
        UnreadMessagesRole,
        OnlineStateRole,
        SomeContactNumberInConnectionStateRole,
        ContactIsKovRole,
        PercentOfCreationRole,
        CreatingTokenRole,
        ProcessNameRole,
        KindRole,
        HiddenRole,
        IsMineRole,
        ContactANameRole,
    };
    Q_ENUM(Roles)

    using Predicate = std::function<bool(const Model::Contacts::ContactConstPtr_t &contact)>;

    // An empty list without a loader (QML makes these).
    explicit ContactsModel_ref(QObject *parent = nullptr);
    // Takes the loader as its child and follows its every reload; starting
    // the loader is the owner's business.
    ContactsModel_ref(AbstractContactsLoader *loader, Type type, QObject *parent = nullptr);
    ~ContactsModel_ref() override;

    Type type() const { return m_type; }
    AbstractContactsLoader *loader() const { return m_loader; }

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lookups: null, empty or no row when nothing matches.
    Model::Contacts::ContactPtr_t contact(int row) const;
    Model::Contacts::ContactPtrList_t contacts() const;
    Model::Contacts::ContactPtr_t contactByIdentity(const Model::Contacts::Identity &identity) const;
    // The contact of the number in any writing; of two contacts with one
    // number, the one that got it last.
    Model::Contacts::ContactPtr_t contactByNumber(const PhoneNumberString &number) const;
    // In row order. The predicate runs under the read lock: it must not
    // change this model.
    Model::Contacts::ContactPtr_t contactByCondition(const Predicate &predicate) const;
    Model::Contacts::ContactPtrList_t contactsByCondition(const Predicate &predicate) const;
    std::optional<int> indexByContact(const Model::Contacts::ContactConstPtr_t &contact) const;
    std::optional<int> indexByContactIdentity(const Model::Contacts::Identity &identity) const;

    // Changes. A null contact changes nothing; an identity already listed is
    // not added again.
    bool add(const Model::Contacts::ContactPtr_t &contact);
    bool insert(const Model::Contacts::ContactPtr_t &contact, int row);
    // All at the end in one insertion.
    bool bulkInsertRows(const Model::Contacts::ContactPtrList_t &contacts);
    // Assigns the contact's values into the listed record of its identity:
    // every holder of that record sees them.
    bool updateContact(const Model::Contacts::ContactPtr_t &contact);
    bool deleteContact(const Model::Contacts::Identity &identity);
    // Each listed identity removed with its own announcement; true when all
    // were listed.
    bool deleteContacts(const QList<Model::Contacts::Identity> &identities);
    // Moves the listed record to the row it has to take.
    bool move(const Model::Contacts::ContactPtr_t &contact, int row);
    void clear();
    // Makes the rows the given list, in its order, with as few row changes as
    // it takes: contacts are matched by id text, changed in place, inserted,
    // removed and moved. An empty list empties the model.
    void update(const Model::Contacts::ContactPtrList_t &contacts);

    // Counts up from the last id the loader reported (0 at first), never
    // giving an id the list holds: a new contact must not take the place of
    // a listed or stored one.
    int getNextContactId();
    // The same, above the given floor too.
    int nextContactIdAbove(int floor);
    // The highest id known here: reported by the loader, handed out or listed.
    int highestKnownContactId() const;

    // For the company list: its lock, taken before this model's while the
    // rows change. Call in the model's thread.
    void setOuterLock(QReadWriteLock *outerLock);
    // The rows and their values for a reader that holds the outer lock,
    // which every change of the rows holds too: no lock of this model taken.
    int rowCountUnderOuterLock() const { return int(m_contacts.size()); }
    QVariant dataUnderOuterLock(int row, int role) const { return valueAt(row, role); }

    // The text the filters search: full name, position and numbers.
    static QString searchTextOf(const Model::Contacts::Base &contact);

Q_SIGNALS:
    void someContactsChanged();
    void someContactsChangedNeedHistoryReload();
    void contactsReloaded();
    // Declared for the profile's "new user" cards, and never emitted: a
    // reload cannot tell a colleague who joined the company from one who
    // was always there but is new to this list (an account switch, a
    // workplace out of the last answer for a moment).
    void newContactsDetected(const Model::Contacts::ContactPtrList_t &contacts);
    void contactChanged(const Model::Contacts::Identity &identity);

private Q_SLOTS:
    void onContactsReloaded(Model::Contacts::ContactPtrList_t contacts);
    void onMaxContactIdLoaded(int maxContactId);
    void onContactHiddenChanged(bool hidden, const Model::Contacts::Identity &identity);
    void onContactTextChanged();

private:
    class ChangeLock;
    // A reloaded list, sorted, with the search text of every contact.
    struct PreparedRows
    {
        Model::Contacts::ContactPtrList_t contacts;
        QStringList searchTexts;
    };

    static PreparedRows prepare(Model::Contacts::ContactPtrList_t contacts);
    // The caller holds a lock.
    QVariant valueAt(int row, int role) const;
    void connectOwnSignals();
    void followRecord(const Model::Contacts::ContactPtr_t &contact);
    void applySortedReload(const PreparedRows &rows);
    bool tryUpdateContacts(const PreparedRows &rows);
    void replace(const PreparedRows &rows);
    void internalUpdateContact(int row, const Model::Contacts::ContactPtr_t &contact,
                               const QString &searchText);
    bool removeRow(int row);
    bool moveRow(int from, int to);
    // The caller holds the write lock.
    void indexContact(const Model::Contacts::ContactPtr_t &contact);
    void unindexNumbersOf(const Model::Contacts::Identity &identity);
    // The caller holds a lock.
    int rowOfIdentity(const Model::Contacts::Identity &identity) const;
    int rowOfId(const Model::Contacts::Id &id) const;
    int largestListedId() const;

    AbstractContactsLoader *const m_loader = nullptr;
    const Type m_type = Undefined;
    QReadWriteLock *m_outerLock = nullptr;
    Model::Contacts::ContactPtrList_t m_contacts;
    // Row by row with m_contacts: made when a row changes, not on every
    // keystroke of a search.
    QStringList m_searchTexts;
    QHash<Model::Contacts::Identity, Model::Contacts::ContactPtr_t> m_byIdentity;
    // Keyed by PhoneNumberString's canonical form: its ordering, under which
    // the writings of one number are one key. The first entry of a key is the
    // one written last.
    QMultiMap<QString, Model::Contacts::ContactPtr_t> m_byNumber;
    int m_maxContactId = 0;
    // Only the newest reload is applied: an older sort that ends later is
    // dropped. Read and written in the model's thread only.
    quint64 m_reloadGeneration = 0;
};
