#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Ends a call of any state.
class IA_TerminateCall : public IA_CallBase
{
    Q_OBJECT

public:
    explicit IA_TerminateCall(QString callId);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
