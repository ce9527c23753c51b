/*
 * Replaces the current account's shown-hints object through editCurrentAccount, which gets the
 * accounts model, the edit method and a lambda setting the object.
 */
#include "tutorialsave.h"

#include "accountbase.h"
#include "currentaccountedit.h"

namespace Interactor::Action::Tutorial {

IA_Save::IA_Save(const QJsonObject &hintsShown)
    : m_hintsShown(hintsShown)
{ }

void IA_Save::execute()
{
    editCurrentAccount(service<AccountsModel>(), service<EditAccount::Method>(),
                       [this](Model::Accounts::Base &account) { account.setHintsShown(m_hintsShown); });
}

} // namespace Interactor::Action::Tutorial
