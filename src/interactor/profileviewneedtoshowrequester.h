#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Asks whether the profile help is still to be shown (a new database says
// it is not).
// Answers needToShow() once when it is; otherwise answers nothing.
class IA_ProfileViewNeedToShowRequester : public SettingsBase
{
    Q_OBJECT

public:
    IA_ProfileViewNeedToShowRequester() = default;

Q_SIGNALS:
    void needToShow();

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
