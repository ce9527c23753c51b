#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Changes a phone's status bar for a light or a dark screen. A desktop has no
// such bar: the facade's operations do nothing here.
class IA_AndroidLightStatusBar : public InteractorBase
{
public:
    enum State : int {
        SetLight = 0,
        ClearLight = 1,
        UndoLastChange = 2,
    };

    explicit IA_AndroidLightStatusBar(State state);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    State m_state;
};

} // namespace Interactor::Action
