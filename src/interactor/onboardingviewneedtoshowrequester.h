#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Asks whether the onboarding view is still to be shown. The answer needs
// the stored value, so the action waits for the settings store's first load
// when it runs before it; it answers needToShow() once when the view is due,
// otherwise nothing, and lives until then.
class IA_OnboardingViewNeedToShowRequester : public SettingsBase
{
    Q_OBJECT

public:
    IA_OnboardingViewNeedToShowRequester();

Q_SIGNALS:
    void needToShow();

protected:
    void run(Settings &settings) override;

private:
    void answer(const Settings &settings);

    bool m_reachedSettings = false;
    bool m_answered = false;
};

} // namespace Interactor::Action
