#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Ends the local conference and every call in it.
class IA_TerminateConference : public PhoneThreadBase
{
    Q_OBJECT

protected:
    void run(PhoneThread &engine) override;
};

} // namespace Interactor::Action
