#pragma once

#include "familybases.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Checks the SMS code typed in for the phone number. Exactly one outcome:
// verified() with the server's verdict (a wrong code is false, not an error),
// or error().
class IA_VerifySMSCheckCode : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_VerifySMSCheckCode(const QString &phoneNumber, const QString &checkCode);

Q_SIGNALS:
    void verified(bool success);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_phoneNumber;
    const QString m_checkCode;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
