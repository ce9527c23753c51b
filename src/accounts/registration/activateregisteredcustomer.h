#pragma once

#include "accessoractionbase.h"

#include <QString>

class AccountController;

namespace Interactor::Action {

// Signs in the customer just registered on the current (demo) account with
// the registration token; the account controller follows the registration on
// the server and reports it.
class IA_ActivateRegisteredCustomer : public SingleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    IA_ActivateRegisteredCustomer(const QString &login, const QString &password,
                                  const QString &registrationToken);

protected:
    void run(AccountController &controller) override;

private:
    const QString m_login;
    const QString m_password;
    const QString m_registrationToken;
};

} // namespace Interactor::Action
