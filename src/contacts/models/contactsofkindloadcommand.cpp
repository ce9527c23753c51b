#include "contactsofkindloadcommand.h"

#include "contactbase.h"
#include "databasequeries.h"

ContactsOfKindLoadCommand::ContactsOfKindLoadCommand(Model::Contacts::Kinds kind, QThread *receiverThread)
    : m_kind(kind)
    , m_receiverThread(receiverThread)
{ }

void ContactsOfKindLoadCommand::run()
{
    const Model::Contacts::ContactPtrList_t contacts = DatabaseQueries().getContacts(m_kind);
    for (const Model::Contacts::ContactPtr_t &contact : contacts)
        contact->moveToThread(m_receiverThread);
    emit loaded(contacts);
}
