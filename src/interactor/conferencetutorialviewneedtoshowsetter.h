#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores whether the conference tutorial is still to be shown; the call
// screen queues it with false once the user has seen it.
class IA_ConferenceTutorialViewNeedToShowSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_ConferenceTutorialViewNeedToShowSetter(bool needToShow);

protected:
    void run(Settings &settings) override;

private:
    bool m_needToShow;
};

} // namespace Interactor::Action
