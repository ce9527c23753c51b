#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Rejects a ringing incoming call: the same engine operation as ending any
// call. The flag is handed on and changes nothing.
class IA_TerminateIncall : public IA_CallBase
{
    Q_OBJECT

public:
    IA_TerminateIncall(QString callId, bool flag);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    bool m_flag;
};

} // namespace Interactor::Action
