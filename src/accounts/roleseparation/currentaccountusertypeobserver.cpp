/*
 * Specialises the current-account value observer for the user type: it follows the account
 * controller's user-type changes and takes its first value from the current account's type().
 */
#include "currentaccountusertypeobserver.h"

namespace Interactor::Action {

IA_Rs_CreateCurrentAccountUserTypeObserver::IA_Rs_CreateCurrentAccountUserTypeObserver(
    QObject *context, AccountUserTypeChangeInformer_t callback)
    : CurrentAccountValueObserver(context, std::move(callback), &AccountController::accountUserTypeChanged,
                                  [](const Model::Accounts::Base &account) { return account.type(); })
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
}

} // namespace Interactor::Action
