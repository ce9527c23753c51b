/*
 * Keeps the pause flag, but its run uses neither the flag nor the controller.
 */
#include "pushtokenpausesetup.h"

namespace Interactor::Action {

IA_PushTokenPauseSetup::IA_PushTokenPauseSetup(bool pause)
    : m_pause(pause)
{ }

void IA_PushTokenPauseSetup::run(AccountController &)
{
    Q_UNUSED(m_pause)
}

} // namespace Interactor::Action
