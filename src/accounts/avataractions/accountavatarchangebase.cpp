#include "accountavatarchangebase.h"

#include "accountsmodel.h"

namespace Interactor::Action {

AccountAvatarChangeBase::AccountAvatarChangeBase()
{
    // Lives on until the server's answer.
    setAutoDelete(false);
    // Without a facade nothing started, and nothing else would delete it.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_started)
                end();
        },
        Qt::DirectConnection);
}

void AccountAvatarChangeBase::execute()
{
    m_started = true;
    start();
}

bool AccountAvatarChangeBase::bindToCurrentAccount()
{
    const Model::Accounts::AccountPtr_t current = service<AccountsModel>().currentItemCopy();
    if (!current)
        return false;
    m_bound = Bound {current->id(), current->login(), current->sipLogin()};
    return true;
}

Model::Accounts::AccountPtr_t AccountAvatarChangeBase::boundAccountCopy() const
{
    Model::Accounts::AccountPtr_t current = service<AccountsModel>().currentItemCopy();
    if (!current || !m_bound)
        return {};
    // An account without web login is told apart by its SIP login; one with
    // a web login keeps it while its SIP login may still arrive.
    const bool same = current->id() == m_bound->id && current->login() == m_bound->login
        && (!m_bound->login.isEmpty() || current->sipLogin() == m_bound->sipLogin);
    return same ? current : Model::Accounts::AccountPtr_t();
}

bool AccountAvatarChangeBase::editBoundAccount(const std::function<void(Model::Accounts::Base &)> &change)
{
    const Model::Accounts::AccountPtr_t copy = boundAccountCopy();
    if (!copy)
        return false;
    change(*copy);
    service<EditAccount::Method>()(copy);
    return true;
}

void AccountAvatarChangeBase::end()
{
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
}

} // namespace Interactor::Action
