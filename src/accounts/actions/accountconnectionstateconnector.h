#pragma once

#include "accessoractionbase.h"
#include "connectionstates.h"

#include <functional>

class AccountController;
class PhoneActivationObserver;
namespace Platform {
class NetworkAccessibility;
}

namespace Interactor::Action {

// Follows the one connection and set-up state of the signed-in account that
// the status display shows (AccountConnectionState): the callback gets it at
// once and again on every change of any input, even when the result stays
// the same, in the context's thread, for as long as the context lives.
//
// Thread contract: the state is computed on the worker thread, where its
// inputs live, and crosses to the context's thread with each result; the
// follower that computes it goes when the context does.
class IA_AccountConnectionStateConnector
    : public MultipleAccessorActionBase<PhoneActivationObserver, AccountController,
                                        Platform::NetworkAccessibility>
{
    Q_OBJECT

public:
    using Callback = std::function<void(ConnectionStates::Type)>;

    IA_AccountConnectionStateConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void currentState(ConnectionStates::Type state);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
