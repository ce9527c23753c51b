/*
 * Subscribes a callback to resets and row changes of the company contact list for as long as a
 * context object lives.
 */
#include "contactsmodelupdatednotifierconnector.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

namespace Interactor::Action {

IA_ContactsModelUpdatedNotifierConnector::IA_ContactsModelUpdatedNotifierConnector(QObject *context,
                                                                                   Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{
    setContext(context);
}

void IA_ContactsModelUpdatedNotifierConnector::runWithInteractor(QPointer<Interactor> &interactor)
{
    const ContactsModel_ref_union *contacts = &interactor->contactsModel();
    // The lambda checks its guarded copy of the context on each delivery, so a signal already
    // queued when the context dies calls nothing.
    const auto notify = [context = m_context, callback = m_callback] {
        if (context)
            callback();
    };
    connect(contacts, &QAbstractItemModel::modelReset, contextGuard(), notify);
    connect(contacts, &QAbstractItemModel::dataChanged, contextGuard(), notify);
}

} // namespace Interactor::Action
