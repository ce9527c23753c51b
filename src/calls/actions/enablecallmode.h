#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Switches a phone's audio into call mode or back; the facade records the
// resulting audio mode and nothing on a desktop reads it.
class IA_EnableCallMode : public InteractorBase
{
public:
    explicit IA_EnableCallMode(bool on);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    bool m_on;
};

} // namespace Interactor::Action
