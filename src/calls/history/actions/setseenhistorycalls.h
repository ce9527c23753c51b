#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Marks every call of the current account's local history seen: stored, and
// shown by both history models.
class IA_SetSeenHistoryCalls : public InteractorBase
{
    Q_OBJECT

public:
    IA_SetSeenHistoryCalls() = default;

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
