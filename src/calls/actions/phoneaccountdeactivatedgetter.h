#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Whether the engine is without a registered SIP account (and so cannot
// place a test call).
class IA_PhoneAccountDeactivatedGetter : public PhoneThreadBase
{
    Q_OBJECT

Q_SIGNALS:
    void result(bool isAccountDeactivated);

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
