#pragma once

#include "callstatuspair.h"
#include "fakenetworkpath.h"
#include "registeredrig.h"
#include "testsoundcard.h"

#include <QString>

#include <functional>
#include <memory>

namespace Interactor {
class Interactor;
}

// The facade's engine as the program's start brings it up, its line signed
// in at a RegisteredRig, and the peer cores the calls of a test reach. The
// engine's only sound device is a TestSoundCard of the rig's: the machine's
// own (none, or a sound server that answers late under load) would decide
// whether the engine has a microphone to call with. For test programs that
// drive calls through the actions, the view models or the pages: start() in
// initTestCase(), endEngineCalls() in cleanup(), stop() in cleanupTestCase().
class FacadeOnRig
{
public:
    using Prepare = std::function<void(Interactor::Interactor &)>;

    // Starts the registrar and the engine on the facade's thread; prepare
    // runs there after the engine and its sound card and before the line's
    // credentials (to add the signed-in account, or to take the failure
    // tones). True once the line `ownUser` is registered.
    bool start(const QString &ownUser, const Prepare &prepare = {});
    void stop();

    RegisteredRig &rig() { return m_rig; }
    Platform::FakeNetworkPath &network() { return *m_network; }

    // A peer registered at the rig as user, answering by itself; null when
    // the registrar did not confirm it.
    std::unique_ptr<SipTestCore> peer(const QString &user, double playedToneHz, double listenedToneHz,
                                      bool autoAnswer = true) const;

    // The engine's calls as the calls' actions report them.
    static CallStatusContainer engineCalls();
    // A case that failed half way leaves no call to the next: ends every call
    // of the engine; true once none is left.
    static bool endEngineCalls();

    // What the engine hears; it plays silence, so that a conference mixes
    // the peers' tones alone. Null until start().
    TestSoundCard *engineSoundCard() const { return m_engineCard.get(); }

private:
    // On the facade's thread: the engine's only sound device becomes a card of the rig's own.
    bool takeOwnSoundCard(Interactor::Interactor &facade);

    std::unique_ptr<Platform::FakeNetworkPath> m_network;
    RegisteredRig m_rig;
    std::unique_ptr<TestSoundCard> m_engineCard;
};
