#pragma once

#include "accessoractionbase.h"
#include "registrationactionend.h"

class AccountsModel;

namespace Interactor::Action {

// Attaches a chosen number to the customer registered on the current
// account: the registration token is asked for with the account's login and
// password first. Exactly one outcome, added() or error(); without a current
// account nothing is sent and nothing reported.
class IA_AddNumberToZelbCustomer
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountsModel>
{
    Q_OBJECT

public:
    explicit IA_AddNumberToZelbCustomer(const QString &number);

Q_SIGNALS:
    void added();
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void addNumber(const QString &registrationToken);

    const QString m_number;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
