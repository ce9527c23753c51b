#pragma once

#include "familybases.h"
#include "registrationactionend.h"

#include <QString>

namespace Interactor::Action {

// The registration token of a customer who registered with this login and
// password. Exactly one outcome: received() or error().
class IA_GetZelbCustomerRegistrationToken : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetZelbCustomerRegistrationToken(const QString &login, const QString &password);

Q_SIGNALS:
    void received(QString token);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_login;
    const QString m_password;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action
