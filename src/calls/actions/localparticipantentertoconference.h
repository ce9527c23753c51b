#pragma once

#include "familybases.h"

namespace Interactor::Action {

// The local party joins the conference's audio.
class IA_LocalParticipantEnterToConference : public PhoneThreadBase
{
    Q_OBJECT

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
