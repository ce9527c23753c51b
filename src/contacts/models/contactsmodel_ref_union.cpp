#include "contactsmodel_ref_union.h"

#include "contactslog.h"

using Model::Contacts::ContactPtr_t;
using Model::Contacts::Identity;

ContactsModel_ref_union::ContactsModel_ref_union(ContactsModel_ref *main, QObject *parent)
    : SafeThreadAbstractListUnionModel(parent)
{
    Q_ASSERT(main);
    addContactsModel(main);
}

bool ContactsModel_ref_union::addContactsModel(ContactsModel_ref *model)
{
    if (!model || m_members.contains(model))
        return false;
    if (!addModel(model, QString::number(int(model->type())))) {
        qCWarning(lcContacts) << Q_FUNC_INFO << "member model refused, type" << model->type();
        return false;
    }
    model->setParent(this);
    m_members.append(model);
    connect(model, &ContactsModel_ref::newContactsDetected, this,
            &ContactsModel_ref_union::newContactsDetected);
    return true;
}

QList<ContactsModel_ref *> ContactsModel_ref_union::membersOfType(ContactsModel_ref::Type type) const
{
    if (type == ContactsModel_ref::Main)
        return {m_members.first()};
    QList<ContactsModel_ref *> members;
    for (ContactsModel_ref *member : m_members) {
        if (member->type() == type)
            members.append(member);
    }
    return members;
}

bool ContactsModel_ref_union::add(const ContactPtr_t &contact, ContactsModel_ref::Type type)
{
    bool added = false;
    const QList<ContactsModel_ref *> members = membersOfType(type);
    for (ContactsModel_ref *member : members)
        added = member->add(contact) || added;
    return added;
}

bool ContactsModel_ref_union::deleteContact(const Identity &identity, ContactsModel_ref::Type type)
{
    bool removed = false;
    const QList<ContactsModel_ref *> members = membersOfType(type);
    for (ContactsModel_ref *member : members)
        removed = member->deleteContact(identity) || removed;
    return removed;
}

bool ContactsModel_ref_union::updateContact(const ContactPtr_t &contact)
{
    if (!contact)
        return false;
    for (ContactsModel_ref *member : m_members) {
        if (member->updateContact(contact))
            return true;
    }
    return false;
}

ContactPtr_t ContactsModel_ref_union::contactByIdentity(const Identity &identity) const
{
    for (ContactsModel_ref *member : m_members) {
        if (ContactPtr_t contact = member->contactByIdentity(identity))
            return contact;
    }
    return {};
}

ContactPtr_t ContactsModel_ref_union::contactByNumber(const PhoneNumberString &number) const
{
    for (ContactsModel_ref *member : m_members) {
        if (ContactPtr_t contact = member->contactByNumber(number))
            return contact;
    }
    return {};
}

qint64 ContactsModel_ref_union::getNextContactId() const
{
    qint64 largest = 0;
    for (ContactsModel_ref *member : m_members) {
        const Model::Contacts::ContactPtrList_t contacts = member->contacts();
        for (const ContactPtr_t &contact : contacts) {
            bool isNumber = false;
            const qint64 id = contact->id().toLongLong(&isNumber);
            if (isNumber && id > largest)
                largest = id;
        }
    }
    return largest + 1;
}
