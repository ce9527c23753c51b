#pragma once

#include "accessoractionbase.h"
#include "phoneactivationobserver.h"

#include <functional>

namespace Interactor::Action {

// Subscription to the SIP line's activation state: the callback gets the
// current state at once and then every change, in the context's thread, for
// as long as the context lives. Nothing reaches it once the context is gone.
class IA_PhoneActivationObserver : public SingleAccessorActionBase<PhoneActivationObserver>
{
    Q_OBJECT

public:
    using Callback = std::function<void(PhoneActivationObserver::ActivationState)>;

    IA_PhoneActivationObserver(QObject *context, Callback callback);

Q_SIGNALS:
    void stateChanged(PhoneActivationObserver::ActivationState state);

protected:
    void run(PhoneActivationObserver &observer) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
