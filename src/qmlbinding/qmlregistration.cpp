#include "qmlregistration.h"

#include "trayicon.h"

#include <QCoreApplication>
#include <QQmlEngine>

void registerQmlTypes()
{
    qmlRegisterType<TrayIcon>("Zel.ViewModel.Utility", 3, 0, "TrayIcon");
}

Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)
