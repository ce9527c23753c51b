#include "qmlregistration.h"

#include "connectionstates.h"
#include "contactregistration.h"
#include "phoneactivationobserver.h"
#include "phonestateobserver.h"
#include "trayicon.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

QObject *phoneStateObserverProvider(QQmlEngine *, QJSEngine *)
{
    PhoneStateObserver *observer = PhoneStateObserver::instance();
    // The application owns it, not whichever engine asked first.
    QQmlEngine::setObjectOwnership(observer, QQmlEngine::CppOwnership);
    return observer;
}

} // namespace

void registerQmlTypes()
{
    qmlRegisterType<TrayIcon>("Zel.ViewModel.Utility", 3, 0, "TrayIcon");
    qmlRegisterType<ConnectionStates>("Zel.Model", 3, 0, "ConnectionStates");
    qmlRegisterUncreatableType<PhoneActivationObserver>("Zel.Model", 3, 0, "PhoneActivationObserver",
                                                        QStringLiteral("Activation states only"));
    qmlRegisterSingletonType<PhoneStateObserver>("Zel.ViewModel.Utility", 3, 0, "PhoneStateObserver",
                                                 phoneStateObserverProvider);
    Model::Contacts::registerContactTypes();
}

Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)
