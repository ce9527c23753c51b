/*
 * Plays or stops the dial pad's tone through the facade, after checking the stored dialer-sound
 * setting each time the action runs.
 */
#include "dtmfplayer.h"

#include "accessor.h"
#include "interactor.h"
#include "settings.h"

namespace Interactor::Action {

IA_DtmfPlayer::IA_DtmfPlayer(Command command, QString digit)
    : m_command(command)
    , m_digit(std::move(digit))
{ }

void IA_DtmfPlayer::runWithInteractor(QPointer<Interactor> &interactor)
{
    // The settings are reached through the facade's accessor; with the dialer sound off, neither
    // Play nor Stop reaches the facade.
    PrivateAccessor::PrivateMember<Settings> settings;
    interactor->access(settings);
    if (!settings().isDialerSound())
        return;
    switch (m_command) {
    case Stop:
        interactor->stopPlayLastDtmf();
        break;
    case Play:
        // An empty digit plays nothing.
        if (!m_digit.isEmpty())
            interactor->playDtmf(m_digit);
        break;
    }
}

} // namespace Interactor::Action
