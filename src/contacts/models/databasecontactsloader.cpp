#include "databasecontactsloader.h"

#include "contactsofkindloadcommand.h"
#include "databasethreadservice.h"

DatabaseContactsLoader::DatabaseContactsLoader(Model::Contacts::Kinds kind, QObject *parent)
    : AbstractContactsLoader(parent)
    , m_kind(kind)
{ }

void DatabaseContactsLoader::reload()
{
    auto *command = new ContactsOfKindLoadCommand(m_kind, thread());
    // Queued to this loader: dropped when the loader is gone by then.
    connect(command, &ContactsOfKindLoadCommand::loaded, this, &DatabaseContactsLoader::reloaded,
            Qt::QueuedConnection);
    DatabaseThreadService::instanceExecuteCommand(command);
}
