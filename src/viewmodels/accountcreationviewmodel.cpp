/*
 * Registration view model for creating an account: it consumes the back key after telling the
 * page, and files events under "registration".
 */
#include "accountcreationviewmodel.h"

namespace ViewModel {

AccountCreation::AccountCreation(QObject *parent)
    : RegistrationState(parent)
{ }

bool AccountCreation::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void AccountCreation::trackEvent(const QString &step, const QString &details)
{
    // The step and the details travel together as one list.
    Base::trackEvent(QStringLiteral("registration"), QStringList {step, details}, true);
}

// These are no-ops: notification access stays Granted, so there is nothing to request or open.
void AccountCreation::requestNotificationAccess() { }

void AccountCreation::showSystemSettings() { }

} // namespace ViewModel
