#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Attended transfer: connects the remote party of this call with that of
// the other call.
class IA_TransferCalls : public IA_CallBase
{
public:
    IA_TransferCalls(QString callId, QString otherCallId);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_otherCallId;
};

} // namespace Interactor::Action
