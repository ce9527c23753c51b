#include "androidlightstatusbar.h"

#include "interactor.h"

namespace Interactor::Action {

IA_AndroidLightStatusBar::IA_AndroidLightStatusBar(State state)
    : m_state(state)
{ }

void IA_AndroidLightStatusBar::runWithInteractor(QPointer<Interactor> &interactor)
{
    switch (m_state) {
    case SetLight:
        interactor->setAndroidLightStatusBar();
        break;
    case UndoLastChange:
        interactor->undoAndroidStatusBarChange();
        break;
    default:
        // Any other value clears, as the bar has only the two looks.
        interactor->clearAndroidLightStatusBar();
        break;
    }
}

} // namespace Interactor::Action
