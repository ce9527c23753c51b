#pragma once

#include "connectionerrors.h"
#include "familybases.h"
#include "oneoutcome.h"

#include <QStringList>

namespace Interactor::Action {

// The numbers the signed-in workplace may present as its caller number.
//
// Ends with exactly one outcome: success() with the numbers in the server's
// order; requestNotAvailable() when the account's back end has no such list;
// error() otherwise, NoNetworkError when the call could not be made or the
// network layer failed, UnknownError for anything else (the server refused,
// the answer was unusable, no answer came).
class IA_GetWorkplaceDefinedNumbers : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetWorkplaceDefinedNumbers();

Q_SIGNALS:
    void success(QStringList numbers);
    void error(ConnectionErrors::Type error);
    void requestNotAvailable();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    OneOutcome m_end;
};

} // namespace Interactor::Action
