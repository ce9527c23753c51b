#pragma once

#include "callbase.h"

namespace Interactor::Action {

// Blind transfer of the call to a number.
class IA_TransferCallToNumber : public IA_CallBase
{
public:
    IA_TransferCallToNumber(QString callId, QString number);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_number;
};

} // namespace Interactor::Action
