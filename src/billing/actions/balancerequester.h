#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// The account's balance and its currency. A failed request answers nothing:
// the screen keeps what it shows. The action ends once the call is over,
// whatever its outcome, also when nothing could be sent.
class IA_BalanceRequester : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_BalanceRequester();

Q_SIGNALS:
    void balance(float balance, QString curr);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action
