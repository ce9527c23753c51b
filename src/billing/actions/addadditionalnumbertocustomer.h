#pragma once

#include "accessoractionbase.h"

#include <QString>

class AccountController;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Buys a number for the customer. Once the server confirmed it, the account
// controller follows the number until the account presents it (unless the
// account has one already). Exactly one outcome: finished() or error().
class IA_AddAdditionalNumberToCustomer
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountController>
{
    Q_OBJECT

public:
    explicit IA_AddAdditionalNumberToCustomer(const QString &number);

Q_SIGNALS:
    void finished();
    void error();

protected:
    void execute() override;

private:
    QString m_number;
};

} // namespace Interactor::Action
