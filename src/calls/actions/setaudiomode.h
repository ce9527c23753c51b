#pragma once

#include "actionbase.h"
#include "interactor.h"

namespace Interactor::Action {

// Records a phone's audio mode in the facade; nothing on a desktop reads it.
class IA_SetAudioMode : public InteractorBase
{
public:
    explicit IA_SetAudioMode(Interactor::AudioMode mode);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Interactor::AudioMode m_mode;
};

} // namespace Interactor::Action
