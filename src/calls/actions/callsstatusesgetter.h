#pragma once

#include "callstatuspair.h"
#include "familybases.h"

namespace Interactor::Action {

// Every call of the engine with its status, in the engine's order; empty
// without calls.
class IA_CallsStatusesGetter : public PhoneThreadBase
{
    Q_OBJECT

Q_SIGNALS:
    void result(CallStatusContainer statuses);

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
