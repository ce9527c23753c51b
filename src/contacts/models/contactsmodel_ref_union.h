#pragma once

#include "contactsmodel_ref.h"
#include "safethreadabstractlistmodel.h"

#include <optional>

class PhoneNumberString;

// The company contact list: its member lists one after another as one list
// model, with lookups across all of them and changes routed to the member of
// the type asked for. Each member added goes in front, so with the
// workplaces as the main model and the service contacts added after it, the
// service contacts come first. Owns its members; they are never removed.
//
// Thread contract (docs/threaded-models.md): the list and its members live in
// the thread of the views; a member must live there too. Members' changes are
// relayed synchronously, so views of the list see each change announced
// around it, with rows shifted into the list's numbering. Every member holds
// this list's lock while its rows change, and every query here holds it for
// reading from start to end, so a query from another thread sees all members
// either before or after a change, never half-way. Changes asked for from
// another thread run in the list's thread and return when done.
class ContactsModel_ref_union : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    using Predicate = ContactsModel_ref::Predicate;

    explicit ContactsModel_ref_union(ContactsModel_ref *mainModel, QObject *parent = nullptr);
    ~ContactsModel_ref_union() override;

    // Puts a further member in front and takes it as a child. False for a
    // null model, one already a member, or one of another thread.
    bool addContactsModel(ContactsModel_ref *model);

    ContactsModel_ref *mainModel() const;
    // In row order.
    QList<ContactsModel_ref *> contactsModels() const;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lookups ask the members in row order; the first answer wins.
    Model::Contacts::ContactPtr_t contact(int row) const;
    Model::Contacts::ContactPtr_t contactByNumber(const PhoneNumberString &number) const;
    Model::Contacts::ContactPtr_t contactByIdentity(const Model::Contacts::Identity &identity) const;
    // The predicate runs under the read lock: it must not change the list.
    Model::Contacts::ContactPtr_t contactByCondition(const Predicate &predicate) const;
    // Only the workplaces and service-contacts members are searched.
    Model::Contacts::ContactPtrList_t contactsByCondition(const Predicate &predicate) const;
    std::optional<int> indexByContact(const Model::Contacts::ContactConstPtr_t &contact) const;
    std::optional<int> indexByContactIdentity(const Model::Contacts::Identity &identity) const;

    // In the member that lists the contact's identity.
    bool updateContact(const Model::Contacts::ContactPtr_t &contact);
    // Type Undefined means the main model; any other type every member of it.
    bool add(const Model::Contacts::ContactPtr_t &contact, ContactsModel_ref::Type type);
    // Type Undefined means the main model; any other type the first member of
    // it. False when no member took it away.
    bool deleteContact(const Model::Contacts::Identity &identity, ContactsModel_ref::Type type);
    bool deleteContacts(const QList<Model::Contacts::Identity> &identities, ContactsModel_ref::Type type);

    // A new id for a contact of the main model, counted up on every call and
    // above every id a member lists or its loader reported; -1 without
    // members.
    int getNextContactId();
    // The rows before that member; -1 when it is none.
    int getIndexOffsetByModel(QObject *model) const;
    // The member that shows a row of this list, and the row there; false for
    // a row it does not show.
    bool getModelAndIndexByUnionIndex(int unionIndex, int &row, QAbstractItemModel *&model) const;

Q_SIGNALS:
    void someContactsChanged();
    void someContactsChangedNeedHistoryReload();
    void contactsReloaded();
    // The main model finished a reload.
    void mainModelReset();
    // Relayed from the members, which never emit it.
    void newContactsDetected(const Model::Contacts::ContactPtrList_t &contacts);
    void contactChanged(const Model::Contacts::Identity &identity);

private Q_SLOTS:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QList<int> &roles = QList<int>());
    void onModelAboutToBeReset();
    void onModelReset();
    void onRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeMoved(const QModelIndex &parentSource, int first, int last,
                              const QModelIndex &parentDest, int destination);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsMoved(const QModelIndex &parent, int start, int end, const QModelIndex &destination, int row);
    void onContactChanged(const Model::Contacts::Identity &identity);

private:
    bool addMember(ContactsModel_ref *model, bool isMain);
    // The caller holds the lock, which every member's change holds too: the
    // members' rows are read without their own locks.
    int offsetOf(const QObject *model) const;
    ContactsModel_ref *memberOfRow(int row, int &localRow) const;
    QList<ContactsModel_ref *> membersOfType(ContactsModel_ref::Type type) const;

    QList<ContactsModel_ref *> m_members;
    ContactsModel_ref *m_mainModel = nullptr;
    QHash<int, QByteArray> m_roleNames;
    // A member's move the list could not announce is not ended either.
    bool m_moveAnnounced = false;
};
