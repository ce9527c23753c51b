#pragma once

#include "familybases.h"
#include "registervalidationerrors.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Asks whether an e-mail address may become a new customer's login. Exactly
// one outcome: verified(), validationError() with the reason it was refused,
// or error() (also for an answer that neither accepts nor refuses it).
class IA_VerifyEmailAddress : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_VerifyEmailAddress(const QString &email);

Q_SIGNALS:
    void verified();
    void validationError(RegisterValidationErrors::Type error);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_email;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
