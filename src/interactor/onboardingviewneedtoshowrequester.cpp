#include "onboardingviewneedtoshowrequester.h"

#include "settings.h"

namespace Interactor::Action {

IA_OnboardingViewNeedToShowRequester::IA_OnboardingViewNeedToShowRequester()
{
    setAutoDelete(false);
    // Without the facade the store is never reached: nothing else would ever
    // delete the action.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_reachedSettings)
                deleteLater();
        },
        Qt::DirectConnection);
}

void IA_OnboardingViewNeedToShowRequester::run(Settings &settings)
{
    m_reachedSettings = true;
    if (settings.loadState() == Settings::Loaded) {
        answer(settings);
        return;
    }
    // Before the load a missing row reads as "show": only the stored value
    // may answer. The store signals on this thread.
    connect(
        &settings, &Settings::settingsLoaded, this, [this, &settings] { answer(settings); },
        Qt::DirectConnection);
}

void IA_OnboardingViewNeedToShowRequester::answer(const Settings &settings)
{
    if (m_answered)
        return;
    m_answered = true;
    if (settings.onboardingViewNeedToShow())
        emit needToShow();
    deleteLater();
}

} // namespace Interactor::Action
