#include "contactupdatednotifierconnector.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

namespace Interactor::Action {

IA_ContactUpdatedNotifierConnector::IA_ContactUpdatedNotifierConnector(QObject *context,
                                                                       ResetCallback resetCallback,
                                                                       ContactCallback contactCallback)
    : m_context(context)
    , m_resetCallback(std::move(resetCallback))
    , m_contactCallback(std::move(contactCallback))
{
    setContext(context);
}

void IA_ContactUpdatedNotifierConnector::runWithInteractor(QPointer<Interactor> &interactor)
{
    const ContactsModel_ref_union *contacts = &interactor->contactsModel();
    // A private signal: a lambda of its own rather than connectToContext's.
    connect(contacts, &QAbstractItemModel::modelReset, contextGuard(),
            [context = m_context, callback = m_resetCallback] {
                if (context)
                    callback();
            });
    // Every addition, change and removal of one contact is told by its
    // identity, whether or not a row of the list still holds it.
    connectToContext(contacts, &ContactsModel_ref_union::contactChanged, m_contactCallback);
}

} // namespace Interactor::Action
