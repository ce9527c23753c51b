#pragma once

#include "familybases.h"
#include "numbercodesregions.h"
#include "servicephonenumber.h"

namespace Interactor::Action {

// The customer's service numbers of one kind. Exactly one outcome: the list,
// or error(); a kind that has no list (Undefined, or a value out of range)
// ends without either.
class IA_GetNumberList : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_GetNumberList(JsonRpcApi::NumberTypeCode type);

Q_SIGNALS:
    void finished(ServicePhoneNumber::ServicePhoneNumberList list);
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    JsonRpcApi::NumberTypeCode m_type;
};

} // namespace Interactor::Action
