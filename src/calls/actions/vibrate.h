#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// A phone's vibration; a desktop has none, so the facade does nothing.
class IA_Vibrate : public InteractorBase
{
protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
