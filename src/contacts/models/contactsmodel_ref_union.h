#pragma once

#include "contactsmodel_ref.h"
#include "safethreadabstractlistunionmodel.h"

// The company contact list: its member models shown one after another, the
// main model first. Owns its members; lookups and changes go to the members
// of the type asked for.
class ContactsModel_ref_union : public SafeThreadAbstractListUnionModel
{
    Q_OBJECT

public:
    explicit ContactsModel_ref_union(ContactsModel_ref *main, QObject *parent = nullptr);

    // Appends a member model, makes it a child and forwards its signals.
    // False for a null model, one already added or one of another thread.
    bool addContactsModel(ContactsModel_ref *model);

    ContactsModel_ref *mainModel() const { return m_members.first(); }
    QList<ContactsModel_ref *> contactsModels() const { return m_members; }

    // Type Main means the main model. False when no member took the contact.
    bool add(const Model::Contacts::ContactPtr_t &contact, ContactsModel_ref::Type type);
    bool deleteContact(const Model::Contacts::Identity &identity, ContactsModel_ref::Type type);
    // Replaces the contact in the member that holds it.
    bool updateContact(const Model::Contacts::ContactPtr_t &contact);

    Model::Contacts::ContactPtr_t contactByIdentity(const Model::Contacts::Identity &identity) const;
    // The first contact, in list order, one of whose numbers is this number
    // in any of its writings.
    Model::Contacts::ContactPtr_t contactByNumber(const PhoneNumberString &number) const;

    // One more than the largest decimal id listed, at least 1.
    qint64 getNextContactId() const;

Q_SIGNALS:
    void newContactsDetected(const Model::Contacts::ContactPtrList_t &contacts);

private:
    QList<ContactsModel_ref *> membersOfType(ContactsModel_ref::Type type) const;

    QList<ContactsModel_ref *> m_members;
};
