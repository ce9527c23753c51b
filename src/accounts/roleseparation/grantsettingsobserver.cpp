/*
 * Loads the grant table from its resource file and posts it to the context's thread. One run gives
 * one delivery, since nothing follows the table afterwards.
 */
#include "grantsettingsobserver.h"

#include "accountslog.h"
#include "rolesfile.h"

namespace Interactor::Action {

IA_Rs_CreateGrantSettingsObserver::IA_Rs_CreateGrantSettingsObserver(QObject *context,
                                                                     AccountGrantSettingsInformer_t callback)
    : m_callback(std::move(callback))
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    if (context)
        setContext(context);
}

QJsonObject IA_Rs_CreateGrantSettingsObserver::readDefaultsFromResources()
{
    // A file that cannot be read or parsed gives an empty object, which denies every feature.
    return Utility::RoleSeparation::readRolesFile(QStringLiteral(":/data/grant.json"), Q_FUNC_INFO);
}

void IA_Rs_CreateGrantSettingsObserver::runWithInteractor(QPointer<Interactor> &)
{
    // The table is read before it is posted; when there is no context to post to, it is logged and
    // dropped.
    if (!postToContext(
            [callback = m_callback, settings = readDefaultsFromResources()] { callback(settings); }))
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "invalid receive context";
}

} // namespace Interactor::Action
