#pragma once

#include "permissions.h"
#include "registrationstate.h"

namespace ViewModel {

// The offer to turn a demo or unconfirmed account into a business account,
// and its progress. It builds no connector: its page handles its own signals.
class AccountCreation : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(Platform::Permissions::Access notificationsAccess READ notificationsAccess NOTIFY
                   notificationsAccessChanged)

public:
    explicit AccountCreation(QObject *parent = nullptr);

    // The desktop asks for no notification permission.
    Platform::Permissions::Access notificationsAccess() const { return m_notificationsAccess; }

    // The page steps back inside its own stack or closes; the key goes no
    // further either way.
    bool backKeyPressed() override;

    Q_INVOKABLE void trackEvent(const QString &step, const QString &details = QString());
    Q_INVOKABLE void requestNotificationAccess();
    Q_INVOKABLE void showSystemSettings();

Q_SIGNALS:
    void backKey();
    void notificationsAccessChanged(Platform::Permissions::Access access);
    void accountCreationRequested();

private:
    Platform::Permissions::Access m_notificationsAccess = Platform::Permissions::Granted;
};

} // namespace ViewModel
