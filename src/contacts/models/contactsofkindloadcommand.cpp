/*
 * Database command that reads the stored contacts of one kind, of every account when the id is
 * kAnyAccount or else of that account, together with the next free id of Regular contacts. It then
 * moves the records to the receiver thread and emits them with that id.
 */
#include "contactsofkindloadcommand.h"

#include "contactbase.h"
#include "databasequeries.h"

#include <algorithm>
#include <limits>

ContactsOfKindLoadCommand::ContactsOfKindLoadCommand(Model::Contacts::Kinds kind, QThread *receiverThread)
    : ContactsOfKindLoadCommand(kAnyAccount, kind, receiverThread)
{ }

ContactsOfKindLoadCommand::ContactsOfKindLoadCommand(int accountId, Model::Contacts::Kinds kind,
                                                     QThread *receiverThread)
    : m_accountId(accountId)
    , m_kind(kind)
    , m_receiverThread(receiverThread)
{ }

void ContactsOfKindLoadCommand::run()
{
    const DatabaseQueries queries;
    const Model::Contacts::ContactPtrList_t contacts =
        m_accountId == kAnyAccount ? queries.getContacts(m_kind) : queries.getContacts(m_accountId, m_kind);
    const qint64 nextRegularId = queries.generateNextContactId(Model::Contacts::Kinds::Regular);
    // The records change thread affinity here, before the signal hands them over to the receiving
    // thread.
    for (const Model::Contacts::ContactPtr_t &contact : contacts)
        contact->moveToThread(m_receiverThread);
    // The id is clamped into int range: a negative id becomes 0 and one above INT_MAX becomes
    // INT_MAX.
    emit loaded(contacts, int(std::clamp<qint64>(nextRegularId, 0, std::numeric_limits<int>::max())));
}
