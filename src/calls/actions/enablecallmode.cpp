/*
 * Forwards the on or off choice to the facade's enableCallMode when the action runs.
 */
#include "enablecallmode.h"

#include "interactor.h"

namespace Interactor::Action {

IA_EnableCallMode::IA_EnableCallMode(bool on)
    : m_on(on)
{ }

void IA_EnableCallMode::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->enableCallMode(m_on);
}

} // namespace Interactor::Action
