#pragma once

#include "accessoractionbase.h"

#include <functional>

class PhoneThread;
class Settings;

namespace Interactor::Action {

// The multi-call setting as a subscription: the callback gets the engine's
// value at once, then every change of the stored choice, on the context's
// thread, while the context lives.
class IA_IncomingMultiCallsEnabledInformer : public MultipleAccessorActionBase<Settings, PhoneThread>
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool)>;

    IA_IncomingMultiCallsEnabledInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void enabled(bool enabled);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
