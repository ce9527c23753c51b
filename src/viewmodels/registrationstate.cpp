/*
 * Tracks two facts about the current account for the screens built on it: whether its connection
 * state still comes before the states of a set-up account, and whether its kind is demo or
 * check-register. Two interactor actions feed it. A connection-state connector calls back with
 * each state, and an accounts-model informer calls back on each change, which requests the current
 * account again. The first kind check runs in the constructor.
 */
#include "registrationstate.h"

#include "accountbase.h"
#include "accountconnectionstateconnector.h"
#include "accountsmodelchangedinformer.h"
#include "requestcurrentaccount.h"

namespace ViewModel {

RegistrationState::RegistrationState(QObject *parent)
    : Base(parent)
{
    using namespace Interactor::Action;
    // Each state passed to the callback is reduced to in-progress or not, and a signal is emitted
    // only when that result flips.
    Q_EMIT inqueueAction(new IA_AccountConnectionStateConnector(
        this, [this](ConnectionStates::Type state) { setRegistrationInProgress(isInProgress(state)); }));
    Q_EMIT inqueueAction(new IA_AccountsModelChangedInformer(this, [this] { checkAccountKind(); }));
    checkAccountKind();
}

// Relies on the order of ConnectionStates::Type: every value below AccountBlocked counts as in
// progress.
bool RegistrationState::isInProgress(ConnectionStates::Type state)
{
    // Undefined and the set-up steps come before the states of a set-up account.
    return state < ConnectionStates::AccountBlocked;
}

void RegistrationState::setRegistrationInProgress(bool inProgress)
{
    if (inProgress == m_isRegistrationInProgress)
        return;
    m_isRegistrationInProgress = inProgress;
    Q_EMIT isRegistrationInProgressChanged(inProgress);
}

void RegistrationState::checkAccountKind()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // A null account leaves both flags as they were.
                if (!account)
                    return;
                const bool demo = account->kind() == Model::Accounts::Base::DEMO;
                // Each flag emits only when it changes, so repeated model-change callbacks stay
                // quiet.
                if (demo != m_isDemoAccount) {
                    m_isDemoAccount = demo;
                    Q_EMIT isDemoAccountChanged(demo);
                }
                const bool checkRegister = account->kind() == Model::Accounts::Base::CHECK_REGISTER;
                if (checkRegister != m_isCheckRegisterAccount) {
                    m_isCheckRegisterAccount = checkRegister;
                    Q_EMIT isCheckRegisterAccountChanged(checkRegister);
                }
            });
    Q_EMIT inqueueAction(request);
}

} // namespace ViewModel
