#pragma once

#include "familybases.h"
#include "registervalidationerrors.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Asks the server whether the registration form would be accepted, without
// registering. Exactly one outcome: validated(), validationErrors() with the
// refused fields, or error().
class IA_ValidateRegisterCustomer : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_ValidateRegisterCustomer(const QString &name, const QString &login, const QString &password,
                                const QString &phoneNumber, const QString &checkCode);

Q_SIGNALS:
    void validated();
    void validationErrors(RegisterValidationFieldsErrors errors);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_name;
    const QString m_login;
    const QString m_password;
    const QString m_phoneNumber;
    const QString m_checkCode;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
