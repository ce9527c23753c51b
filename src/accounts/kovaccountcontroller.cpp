#include "kovaccountcontroller.h"

KovAccountController::KovAccountController(AccountsModel &accounts, JsonRpcApi::v2::JsonRpcApi &api,
                                           QObject *parent)
    : AccountController(parent)
    , m_accounts(accounts)
    , m_api(api)
{ }

void KovAccountController::Authorize(const QString &, const QString &, bool) { }

void KovAccountController::Unauthorize() { }

void KovAccountController::UpdateAccountInfo() { }

void KovAccountController::saveCurrentAccountId(int) { }
