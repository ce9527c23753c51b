#pragma once

#include "accessoractionbase.h"

#include <QString>

class AccountController;

namespace Interactor::Action {

// Creates and signs in a demo account from a confirmed phone number and its
// SMS check code; the account keeps both for a registration started later.
// The account controller reports the rest.
class IA_CreateDemoAccount : public SingleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    IA_CreateDemoAccount(const QString &phoneNumber, const QString &checkCode);

protected:
    void run(AccountController &controller) override;

private:
    const QString m_phoneNumber;
    const QString m_checkCode;
};

} // namespace Interactor::Action
