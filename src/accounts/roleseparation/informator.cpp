/*
 * Keeps the three inputs of isGranted: the grant table, the current user type and the billing,
 * each set by an observer action queued at construction. Each setter emits grantChanged() so that
 * callers ask isGranted again. The user type and the billing skip the signal when the value is
 * unchanged.
 */
#include "informator.h"

#include "accountslog.h"
#include "currentaccountbillingobserver.h"
#include "currentaccountusertypeobserver.h"
#include "grantrules.h"
#include "grantsettingsobserver.h"
#include "interactorowner.h"

namespace Utility::RoleSeparation {

using Account = Model::Accounts::Base;
using namespace Interactor::Action;

Informator::Informator(QObject *parent)
    : Informator([](InteractorBase *action) { Interactor::Owner::instance()->inqueueAction(action); }, parent)
{ }

Informator::Informator(const Queue &queue, QObject *parent)
    : QObject(parent)
    , m_roleNames {{Account::USER_TYPE_ADMIN, QStringLiteral("admin")},
                   {Account::USER_TYPE_USER, QStringLiteral("employee")}}
{
    // Each observer gets this object as its context, so its callbacks run in this object's thread,
    // and only while it lives.
    queue(new IA_Rs_CreateGrantSettingsObserver(
        this, [this](const QJsonObject &settings) { updateGrantSettings(settings); }));
    queue(new IA_Rs_CreateCurrentAccountUserTypeObserver(
        this, [this](Account::Type userType) { setCurrentAccountUserType(userType); }));
    queue(new IA_Rs_CreateCurrentAccountBillingObserver(
        this, [this](const QString &billing) { setCurrentAccountBilling(billing); }));
}

bool Informator::isGranted(const QString &action) const
{
    // Example: an admin with billing "zel" is checked with role "admin" and billing "zel".
    return isFeatureGranted(m_grantSettings, action, m_roleNames.value(m_userType), m_billing);
}

void Informator::updateGrantSettings(const QJsonObject &settings)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    m_grantSettings = settings;
    // Every delivery, even of the same table: the table is read once per
    // informator, so a repeat is cheap and never a loop.
    emit grantChanged();
}

void Informator::setCurrentAccountUserType(Model::Accounts::Base::Type userType)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << userType;
    // A repeated value emits nothing.
    if (userType == m_userType)
        return;
    m_userType = userType;
    emit grantChanged();
}

void Informator::setCurrentAccountBilling(const QString &billing)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << billing;
    if (billing == m_billing)
        return;
    m_billing = billing;
    emit grantChanged();
}

} // namespace Utility::RoleSeparation
