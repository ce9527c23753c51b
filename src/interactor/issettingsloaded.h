#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Reports once that the settings store has its values: at once when its
// first load is over, otherwise when it ends. Lives until it has reported.
class IA_IsSettingsLoaded : public SettingsBase
{
    Q_OBJECT

public:
    IA_IsSettingsLoaded();

Q_SIGNALS:
    void loaded();

protected:
    void run(Settings &settings) override;

private:
    void deliver();

    bool m_reachedSettings = false;
    bool m_delivered = false;
};

} // namespace Interactor::Action
