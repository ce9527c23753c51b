#pragma once

#include "familybases.h"
#include "registervalidationerrors.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Has the server check a new customer's phone number and, once it accepts
// it, send an SMS check code to it. Exactly one outcome: requested() once the
// code is on its way, validationError() with the reason the number was
// refused (no code is sent then), or error().
class IA_SendSMSCheckCode : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    // phoneNumber as the screen normalised it, without "+".
    explicit IA_SendSMSCheckCode(const QString &phoneNumber);

Q_SIGNALS:
    void requested();
    void validationError(RegisterValidationErrors::Type error);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    void sendCode(JsonRpcApi::v2::JsonRpcApi &api);

    const QString m_phoneNumber;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
