#pragma once

#include "accountbase.h"

#include <QString>

// How an account's sign-in credentials and SIP identity are read and written.
//
// A login with "@" is a web-API login and goes with its password into the
// account's web login and password; any other login is a SIP login and goes
// with its password into the SIP login and SIP password.
namespace AccountCredentials {

struct LoginPassword
{
    QString login;
    QString password;
};

struct SipIdentity
{
    QString login;
    QString password;
    QString domain;

    bool isComplete() const { return !login.isEmpty() && !password.isEmpty() && !domain.isEmpty(); }
    // "sip:login@domain": the identity the engine registers.
    QString uri() const;
    bool operator==(const SipIdentity &other) const
    {
        return login == other.login && password == other.password && domain == other.domain;
    }
    bool operator!=(const SipIdentity &other) const { return !(*this == other); }
};

bool isWebLogin(const QString &login);
void setLoginPassword(Model::Accounts::Base &account, const QString &login, const QString &password);
// The web login and password when the account has a web login, else its SIP ones.
LoginPassword loginPassword(const Model::Accounts::Base &account);
SipIdentity sipIdentity(const Model::Accounts::Base &account);
void setSipIdentity(Model::Accounts::Base &account, const SipIdentity &identity);

} // namespace AccountCredentials
