/*
 * Specialises the current-account value observer for billing: it listens to the account
 * controller's billing changes and takes its first value from the current account's billing().
 */
#include "currentaccountbillingobserver.h"

namespace Interactor::Action {

IA_Rs_CreateCurrentAccountBillingObserver::IA_Rs_CreateCurrentAccountBillingObserver(
    QObject *context, AccountBillingChangeInformer_t callback)
    : CurrentAccountValueObserver(context, std::move(callback), &AccountController::accountBillingChanged,
                                  [](const Model::Accounts::Base &account) { return account.billing(); })
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
}

void IA_Rs_CreateCurrentAccountBillingObserver::execute()
{
    qCDebug(lcAccounts).noquote() << "connecting account signal";
    // The base connects the change signal and posts the current value; this override only adds a
    // log line before that.
    CurrentAccountValueObserver::execute();
}

} // namespace Interactor::Action
