#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Answers a ringing incoming call, audio only, once the microphone may be
// used; with the permission refused the facade ends the call instead. The
// flag is handed on and changes nothing.
class IA_AcceptIncall : public IA_CallBase
{
    Q_OBJECT

public:
    IA_AcceptIncall(QString callId, bool flag);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    bool m_flag;
};

} // namespace Interactor::Action
