#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"
#include "registervalidationerrors.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Registers a new customer: the e-mail address becomes the login; the phone
// number and its SMS check code were confirmed before. Exactly one outcome:
// registrationStarted() with the token that signs the customer in (an answer
// without one is an error),
// validationErrors() with the refused fields (possibly none the form knows),
// or error().
class IA_RegisterCustomer
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, ::Interactor::AdvertisingId::Method>
{
    Q_OBJECT

public:
    IA_RegisterCustomer(const QString &login, const QString &password, const QString &phoneNumber,
                        const QString &checkCode, const QString &bundleName);

Q_SIGNALS:
    void registrationStarted(QString registrationToken);
    void validationErrors(RegisterValidationFieldsErrors errors);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    const QString m_login;
    const QString m_password;
    const QString m_phoneNumber;
    const QString m_checkCode;
    const QString m_bundleName;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
