#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores whether the onboarding view is still to be shown; the screens
// queue it with false once the user has been through it.
class IA_OnboardinglViewNeedToShowSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_OnboardinglViewNeedToShowSetter(bool needToShow);

protected:
    void run(Settings &settings) override;

private:
    bool m_needToShow;
};

} // namespace Interactor::Action
