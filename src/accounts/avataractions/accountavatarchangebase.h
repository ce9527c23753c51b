#pragma once

#include "accessoractionbase.h"
#include "accountbase.h"
#include "interactormethods.h"

#include <QString>

#include <functional>
#include <optional>

class AccountsModel;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// What the actions that change the own avatar on the server share: they
// outlive their run until the server answers, and they bind the answer to
// the account that was current when they were asked. An answer that arrives
// after another account became current changes nothing: the next avatar
// synchronisation of the first account puts it right.
class AccountAvatarChangeBase
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    AccountAvatarChangeBase();

protected:
    // Notes the current account as the one asked for; false when none is current.
    bool bindToCurrentAccount();
    // A copy of the current account while it is the one asked for; null
    // otherwise.
    Model::Accounts::AccountPtr_t boundAccountCopy() const;
    // Stores a copy of the bound account changed by change; false, and
    // nothing stored, when another account (or none) is current.
    bool editBoundAccount(const std::function<void(Model::Accounts::Base &)> &change);
    // The action's work is over: it goes from the event loop.
    void end();
    bool hasEnded() const { return m_ended; }

private:
    struct Bound
    {
        int id = -1;
        QString login;
        QString sipLogin;
    };
    std::optional<Bound> m_bound;
    bool m_started = false;
    bool m_ended = false;

    void execute() final;
    // The action's own work, once the services are there.
    virtual void start() = 0;
};

} // namespace Interactor::Action
