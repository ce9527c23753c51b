#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Whether the local party takes part in the conference's audio.
class IA_LocalParticipantIsInConference : public PhoneThreadBase
{
    Q_OBJECT

Q_SIGNALS:
    void result(bool isInConference);

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
