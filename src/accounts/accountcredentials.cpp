/*
 * Routes credentials by the login's form and copies SIP identities into and out of account
 * objects. A login containing "@" is stored as the web login and password. Any other login,
 * including an empty one, goes into the SIP fields. When reading, the web pair is preferred
 * whenever a web login is set.
 */
#include "accountcredentials.h"

namespace AccountCredentials {

QString SipIdentity::uri() const
{
    // For example, login "100" and domain "pbx" give "sip:100@pbx".
    return QStringLiteral("sip:%1@%2").arg(login, domain);
}

bool isWebLogin(const QString &login)
{
    return login.contains(QLatin1Char('@'));
}

void setLoginPassword(Model::Accounts::Base &account, const QString &login, const QString &password)
{
    if (isWebLogin(login)) {
        account.setLogin(login);
        account.setPassword(password);
    } else {
        account.setSipLogin(login);
        account.setSipPassword(password);
    }
}

LoginPassword loginPassword(const Model::Accounts::Base &account)
{
    // An account with no web login falls back to its SIP pair, which may itself be empty.
    if (!account.login().isEmpty())
        return {account.login(), account.password()};
    return {account.sipLogin(), account.sipPassword()};
}

SipIdentity sipIdentity(const Model::Accounts::Base &account)
{
    return {account.sipLogin(), account.sipPassword(), account.sipDomain()};
}

void setSipIdentity(Model::Accounts::Base &account, const SipIdentity &identity)
{
    account.setSipLogin(identity.login);
    account.setSipPassword(identity.password);
    account.setSipDomain(identity.domain);
}

} // namespace AccountCredentials
