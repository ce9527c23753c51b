#pragma once

#include "connectionstates.h"
#include "viewmodelbase.h"

namespace ViewModel {

// A base for the screens that depend on the current account's kind and on
// the progress of a self-registration: a demo account, an unconfirmed
// self-registered one, an account still being set up.
class RegistrationState : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool isDemoAccount READ isDemoAccount NOTIFY isDemoAccountChanged)
    Q_PROPERTY(bool isCheckRegisterAccount READ isCheckRegisterAccount NOTIFY isCheckRegisterAccountChanged)
    Q_PROPERTY(
        bool isRegistrationInProgress READ isRegistrationInProgress NOTIFY isRegistrationInProgressChanged)

public:
    explicit RegistrationState(QObject *parent = nullptr);

    bool isDemoAccount() const { return m_isDemoAccount; }
    bool isCheckRegisterAccount() const { return m_isCheckRegisterAccount; }
    bool isRegistrationInProgress() const { return m_isRegistrationInProgress; }

    // No state yet (Undefined) and the five set-up steps count as a
    // registration in progress; blocked, connecting or connected do not.
    static bool isInProgress(ConnectionStates::Type state);

Q_SIGNALS:
    void isDemoAccountChanged(bool isDemoAccount);
    void isCheckRegisterAccountChanged(bool isCheckRegisterAccount);
    void isRegistrationInProgressChanged(bool isRegistrationInProgress);

private Q_SLOTS:
    void checkAccountKind();

private:
    void setRegistrationInProgress(bool inProgress);

    bool m_isDemoAccount = false;
    bool m_isCheckRegisterAccount = false;
    bool m_isRegistrationInProgress = false;
};

} // namespace ViewModel
