#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Asks whether the conference tutorial is still to be shown (it is until the
// user has seen it).
// Answers needToShow() once when it is; otherwise answers nothing.
class IA_ConferenceTutorialViewNeedToShowRequester : public SettingsBase
{
    Q_OBJECT

public:
    IA_ConferenceTutorialViewNeedToShowRequester() = default;

Q_SIGNALS:
    void needToShow();

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
