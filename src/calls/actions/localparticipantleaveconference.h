#pragma once

#include "familybases.h"

namespace Interactor::Action {

// The local party leaves the conference's audio; the others go on talking.
class IA_LocalParticipantLeaveConference : public PhoneThreadBase
{
    Q_OBJECT

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
