#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Tells the facade that a customer registered; nothing on this platform
// acts on it.
class IA_CustomerRegistered : public InteractorBase
{
    Q_OBJECT

public:
    IA_CustomerRegistered(const QString &login, const QString &password, const QString &number);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QString m_login;
    const QString m_password;
    const QString m_number;
};

} // namespace Interactor::Action
