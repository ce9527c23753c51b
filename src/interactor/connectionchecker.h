#pragma once

#include "accessoractionbase.h"

namespace Platform {
class NetworkAccessibility;
}

namespace Interactor::Action {

// Whether the machine has a usable network path right now.
class IA_ConnectionChecker : public SingleAccessorActionBase<::Platform::NetworkAccessibility>
{
    Q_OBJECT

public:
    IA_ConnectionChecker() = default;

Q_SIGNALS:
    void currentState(bool isConnected);

protected:
    void run(::Platform::NetworkAccessibility &networkAccessibility) override;
};

} // namespace Interactor::Action
