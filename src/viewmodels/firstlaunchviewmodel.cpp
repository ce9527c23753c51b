/*
 * View model of the first-start screen: it exposes the numeric program version and turns the login
 * and registration choices into signals for the screen flow.
 */
#include "firstlaunchviewmodel.h"

#include "connectors/firstlaunchconnector.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace ViewModel {

FirstLaunch::FirstLaunch(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::FirstLaunch connector(this);
}

QString FirstLaunch::version()
{
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
}

void FirstLaunch::proceedToLogin()
{
    Q_EMIT existingAccountClicked();
}

void FirstLaunch::proceedToRegistration()
{
    Q_EMIT newAccountClicked();
}

} // namespace ViewModel
