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
}

QJsonObject IA_Rs_CreateGrantSettingsObserver::readDefaultsFromResources()
{
    return Utility::RoleSeparation::readRolesFile(QStringLiteral(":/data/grant.json"), Q_FUNC_INFO);
}

void IA_Rs_CreateGrantSettingsObserver::runWithInteractor(QPointer<Interactor> &)
{
    QObject *context = m_context.data();
    if (!context) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "invalid receive context";
        return;
    }
    QMetaObject::invokeMethod(
        context, [callback = m_callback, settings = readDefaultsFromResources()] { callback(settings); });
}

} // namespace Interactor::Action
