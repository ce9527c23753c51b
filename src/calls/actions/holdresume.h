#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Puts a call on hold, or resumes it.
class IA_HoldResume : public IA_CallBase
{
    Q_OBJECT

public:
    IA_HoldResume(QString callId, bool hold);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    bool m_hold;
};

} // namespace Interactor::Action
