#pragma once

#include "accessoractionbase.h"
#include "registrationactionend.h"

class AccountsModel;

namespace Interactor::Action {

// Whether the signed-in customer has signed the contract. Exactly one
// outcome: checked() or error(). Accounts billed "itl" have no contract to
// sign: their back end does not offer the question, and they count as signed.
class IA_AccountCheckContractSigned
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountsModel>
{
    Q_OBJECT

public:
    IA_AccountCheckContractSigned();

Q_SIGNALS:
    void checked(bool isSigned);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void onError(int code, const QString &message);

    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
