#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Signs in with a login and password: a login with "@" is a web login, any
// other a SIP login. No result of its own: the outcome comes through the
// authorisation state and error subscriptions.
class IA_AccountActivator : public InteractorBase
{
    Q_OBJECT

public:
    IA_AccountActivator(const QString &login, const QString &password);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_login;
    QString m_password;
};

} // namespace Interactor::Action
