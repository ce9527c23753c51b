#pragma once

#include "accessoractionbase.h"

#include <functional>

class Settings;

namespace Interactor::Action {

// Reports the call and the dialer sound switches once by its signals, which
// the creator connects, and hands every later change of each to its callback
// on the context's thread for as long as the context lives. An empty
// callback subscribes nothing; a context gone before the run gets no
// subscription.
class IA_SoundSettingsGetter : public MultipleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool)>;

    IA_SoundSettingsGetter(QObject *context, Callback callSoundCallback, Callback dialerSoundCallback);

Q_SIGNALS:
    void callSoundEnabled(bool enabled);
    void dialerSoundEnabled(bool enabled);

protected:
    void execute() override;

private:
    Callback m_callSoundCallback;
    Callback m_dialerSoundCallback;
};

} // namespace Interactor::Action
