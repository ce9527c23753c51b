/*
 * Forwards the stored audio mode to the facade's setAudioMode when the action runs.
 */
#include "setaudiomode.h"

namespace Interactor::Action {

IA_SetAudioMode::IA_SetAudioMode(Interactor::AudioMode mode)
    : m_mode(mode)
{ }

void IA_SetAudioMode::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->setAudioMode(m_mode);
}

} // namespace Interactor::Action
