#pragma once

#include "connectionerrors.h"
#include "familybases.h"
#include "money.h"
#include "oneoutcome.h"

class RequestContext;

namespace Interactor::Action {

// How many workplaces the company may still add without paying more, and,
// when none is free, the monthly fee of one more.
//
// Ends with exactly one outcome: result() with the free count and an empty
// fee, or with 0 and the fee of a new workplace; error() otherwise,
// NoNetworkError when the network failed, UnknownError for anything else.
class IA_GetFreeWorkplacesCount : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetFreeWorkplacesCount();

Q_SIGNALS:
    void result(int freeWorkplaces, Money workplaceFee);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    void requestPrice(JsonRpcApi::v2::JsonRpcApi &api);
    // The receiver of one request's answers; failures end the action.
    template<typename Reply> RequestContext *watch(Reply *reply);
    void fail(ConnectionErrors::Type type);

    OneOutcome m_end;
};

} // namespace Interactor::Action
