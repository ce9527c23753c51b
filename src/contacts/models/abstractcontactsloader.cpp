#include "abstractcontactsloader.h"

#include <QCoreApplication>

void AbstractContactsLoader::moveToMainThread(Model::Contacts::ContactPtrList_t &contacts)
{
    QThread *const mainThread = QCoreApplication::instance()->thread();
    for (const Model::Contacts::ContactPtr_t &contact : contacts) {
        if (contact)
            contact->moveToThread(mainThread);
    }
}
