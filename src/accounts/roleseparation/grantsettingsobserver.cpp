#include "grantsettingsobserver.h"

#include "accountslog.h"
#include "rolesfile.h"

namespace Interactor::Action {

IA_Rs_CreateGrantSettingsObserver::IA_Rs_CreateGrantSettingsObserver(QObject *context,
                                                                     AccountGrantSettingsInformer_t callback)
    : m_context(context)
    , m_callback(std::move(callback))
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (context)
        setContext(context);
}

QJsonObject IA_Rs_CreateGrantSettingsObserver::readDefaultsFromResources()
{
    return Utility::RoleSeparation::readRolesFile(QStringLiteral(":/data/grant.json"), Q_FUNC_INFO);
}

void IA_Rs_CreateGrantSettingsObserver::runWithInteractor(QPointer<Interactor> &)
{
    QObject *guard = contextGuard();
    if (!guard || !m_context) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "invalid receive context";
        return;
    }
    // Posted to the guard, never to the context itself: the context may be
    // dying in its own thread right now, while the guard outlives this run.
    QMetaObject::invokeMethod(
        guard, [context = m_context, callback = m_callback, settings = readDefaultsFromResources()] {
            if (context)
                callback(settings);
        });
}

} // namespace Interactor::Action
