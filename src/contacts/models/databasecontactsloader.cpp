/*
 * Loader that, on reload, sends a load command for its kind and account to the database thread and
 * re-emits the result in its own thread: first the next personal contact id, then the records.
 */
#include "databasecontactsloader.h"

#include "contactsofkindloadcommand.h"
#include "databasethreadservice.h"

DatabaseContactsLoader::DatabaseContactsLoader(Model::Contacts::Kinds kind, QObject *parent)
    : DatabaseContactsLoader(ContactsOfKindLoadCommand::kAnyAccount, kind, parent)
{ }

DatabaseContactsLoader::DatabaseContactsLoader(int accountId, Model::Contacts::Kinds kind, QObject *parent)
    : AbstractContactsLoader(parent)
    , m_accountId(accountId)
    , m_kind(kind)
{ }

void DatabaseContactsLoader::reload()
{
    // The loader's thread becomes the receiver thread, so the records are moved there before they
    // arrive.
    auto *command = new ContactsOfKindLoadCommand(m_accountId, m_kind, thread());
    // Queued to this loader: dropped when the loader is gone by then.
    connect(
        command, &ContactsOfKindLoadCommand::loaded, this,
        [this](const Model::Contacts::ContactPtrList_t &contacts, int nextRegularContactId) {
            // The id goes out before the records, so it is known before the contacts are handled.
            emit maxContactIdLoaded(nextRegularContactId);
            emit reloaded(contacts);
        },
        Qt::QueuedConnection);
    DatabaseThreadService::instanceExecuteCommand(command);
}
