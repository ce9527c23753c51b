#include "abstractcontactsloader.h"

#include <QCoreApplication>

void AbstractContactsLoader::moveToMainThread(Model::Contacts::ContactPtrList_t &contacts)
{
    // Without an application object there is no main thread: they stay.
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QThread *const mainThread = application->thread();
    for (const Model::Contacts::ContactPtr_t &contact : contacts) {
        if (contact)
            contact->moveToThread(mainThread);
    }
}
