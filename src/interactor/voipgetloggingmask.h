#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// The SIP library's level mask in force in the engine; 0 while no log file
// is open.
class IA_VoipGetLoggingMask : public InteractorBase
{
    Q_OBJECT

public:
    IA_VoipGetLoggingMask() = default;

Q_SIGNALS:
    void completed(int loggingMask);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
