#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// The amount the customer has to pay now, and its currency. A failed request
// answers nothing: the screen keeps what it shows. The action ends once the
// call is over, whatever its outcome.
class IA_FinancialDebtRequester : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_FinancialDebtRequester();

Q_SIGNALS:
    void debtRequested(float debt, QString curr);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action
