// A line whose SIP credentials the registrar refused: the server is asked
// for them once more, since they may have been changed there.
#include "kovaccountcontroller.h"

#include "accountslog.h"

using AccountCredentials::SipIdentity;
using Model::Accounts::AccountPtr_t;

void KovAccountController::onSipCredentialsRefused()
{
    const AccountPtr_t account = getCurrentAccount();
    if (!account || authorizationState() != AuthorizedState) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "no signed-in account";
        return;
    }
    // The product's own identity is not the server's to replace.
    if (productSipIdentity().isComplete()) {
        qCInfo(lcAccounts).noquote() << Q_FUNC_INFO << "the product names the line's credentials";
        return;
    }
    const SipIdentity refused = AccountCredentials::sipIdentity(*account);
    // The engine reports the refusal again while the line stays refused; the
    // same credentials are never asked about twice.
    if (refused == m_refusedIdentityAskedAgain) {
        qCInfo(lcAccounts).noquote() << Q_FUNC_INFO << "already asked again for" << refused.uri();
        return;
    }
    m_refusedIdentityAskedAgain = refused;
    qCInfo(lcAccounts).noquote() << Q_FUNC_INFO << "asking again for the credentials of" << refused.uri();
    getSipCredentials(true);
}
