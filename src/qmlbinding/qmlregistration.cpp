/*
 * While the application object is built, registers the tray icon and connection states for QML,
 * then the contact types through their own routine.
 */
#include "qmlregistration.h"

#include "connectionstates.h"
#include "contactregistration.h"
#include "trayicon.h"

#include <QCoreApplication>
#include <QQmlEngine>

void registerQmlTypes()
{
    qmlRegisterType<TrayIcon>("Zel.ViewModel.Utility", 3, 0, "TrayIcon");
    qmlRegisterType<ConnectionStates>("Zel.Model", 3, 0, "ConnectionStates");
    Model::Contacts::registerContactTypes();
}

Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)
