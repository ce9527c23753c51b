/*
 * Subscribes a callback to row changes and reloads of the interactor's accounts list. The
 * connections are made on the context guard, so they end with it.
 */
#include "accountsmodelchangedinformer.h"

#include "accountsmodel.h"
#include "interactor.h"

namespace Interactor::Action {

IA_AccountsModelChangedInformer::IA_AccountsModelChangedInformer(QObject *context, Callback callback)
    : m_callback(std::move(callback))
    , m_context(context)
{
    setContext(context);
}

void IA_AccountsModelChangedInformer::runWithInteractor(QPointer<Interactor> &interactor)
{
    const AccountsModel *accounts = interactor->accountsItemModel();
    // Argument-free receivers: modelReset carries Qt's private tag, which a
    // queued delivery cannot copy.
    const auto deliver = [context = m_context, callback = m_callback] {
        // A delivery already queued can still arrive after the context is gone. This check drops
        // it there.
        if (context)
            callback();
    };
    QObject::connect(accounts, &QAbstractItemModel::dataChanged, contextGuard(), deliver);
    QObject::connect(accounts, &QAbstractItemModel::modelReset, contextGuard(), deliver);
}

} // namespace Interactor::Action
