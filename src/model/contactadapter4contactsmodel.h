#pragma once

#include "contactbase.h"
#include "contactworkplace.h"

namespace Model::Contacts {

// The read-only view of one contact through which the contact list models
// answer an item-data request. Short-lived: it keeps the contact alive only
// for that request. The contact must not be null.
class ContactAdapter4ContactsModel
{
public:
    explicit ContactAdapter4ContactsModel(const ContactConstPtr_t &contact);

    Identity identity() const { return m_contact->identity(); }
    QString fullname() const { return m_contact->fullName(); }
    QString position() const { return m_contact->position(); }
    QByteArray icon() const { return m_contact->icon(); }
    QString mainNumber() const { return m_contact->mainNumber(); }
    QStringList numbers() const { return m_contact->numbers(); }
    Kinds kind() const { return m_contact->kind(); }

    // Not tracked for contacts yet; the list models deliver these roles anyway.
    bool selected() const { return false; }
    int missedCallsCount() const { return 0; }
    int unreadMessagesCount() const { return 0; }
    QString onlineState() const { return {}; }
    bool isSomeNumberInConnectionState() const { return false; }

    // A colleague of the same company account.
    bool isKov() const { return m_contact->kind() == Kinds::Workplace; }

    // Workplace data; the answers of a contact that is no Workplace: 0, "",
    // ProcessUnknown and "".
    uchar percentOfCreation() const;
    QString creatingToken() const;
    Workplace::ProcessName processName() const;
    QString aName() const;

    const Base *contact() const { return m_contact.data(); }
    ContactConstPtr_t contactPtr() const { return m_contact; }

private:
    QSharedPointer<const Workplace> workplace() const;

    ContactConstPtr_t m_contact;
};

} // namespace Model::Contacts
