/*
 * Changes the speaker only when a state was given, then always emits the facade's reported state,
 * so the default constructor only queries it.
 */
#include "speaker.h"

#include "interactor.h"

namespace Interactor::Action {

IA_Speaker::IA_Speaker() = default;

IA_Speaker::IA_Speaker(bool enabled)
    : m_stateGiven(true)
    , m_enabled(enabled)
{ }

void IA_Speaker::runWithInteractor(QPointer<Interactor> &interactor)
{
    if (m_stateGiven)
        interactor->enableSpeaker(m_enabled);
    emit result(interactor->speakerEnabled());
}

} // namespace Interactor::Action
