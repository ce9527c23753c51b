#pragma once

#include "familybases.h"

namespace Interactor::Action {

// The microphone's mute. Without a state it only reports; with one it sets
// it and then reports the state the engine actually has.
class IA_Mute : public PhoneConfiguratorBase
{
    Q_OBJECT

public:
    IA_Mute();
    explicit IA_Mute(bool muted);

Q_SIGNALS:
    void result(bool muted);

protected:
    void run(PhoneConfigurator &configurator) override;

private:
    bool m_stateGiven = false;
    bool m_muted = false;
};

} // namespace Interactor::Action
