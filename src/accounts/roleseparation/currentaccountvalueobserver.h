#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"
#include "accountslog.h"
#include "accountsmodel.h"

#include <functional>

namespace Interactor::Action {

// What the observers of one value of the current account share: the
// callback gets the current account's value, when there is a current
// account, and then every change the account controller announces, in the
// context's thread, for as long as the context lives.
//
// Both deliveries cross to the context's thread through its one event
// queue, so the value of this moment always arrives before any later change.
template<typename Value>
class CurrentAccountValueObserver : public MultipleAccessorActionBase<AccountController, AccountsModel>
{
public:
    using Callback = std::function<void(Value)>;
    using Changed = void (AccountController::*)(Value);
    using Read = Value (*)(const Model::Accounts::Base &);

protected:
    CurrentAccountValueObserver(QObject *context, Callback callback, Changed changed, Read read)
        : m_callback(std::move(callback))
        , m_changed(changed)
        , m_read(read)
    {
        if (context)
            setContext(context);
    }

    void execute() override
    {
        if (!contextGuard()) {
            qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "unable to connect account signal";
            return;
        }
        connectToContext(&service<AccountController>(), m_changed, m_callback);
        const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
        if (!account)
            return;
        postToContext([callback = m_callback, value = m_read(*account)] { callback(value); });
    }

private:
    Callback m_callback;
    Changed m_changed;
    Read m_read;
};

} // namespace Interactor::Action
