/*
 * Makes role-separation informators for QML page tests. Each one gets the grant defaults read from
 * resources, a user type mapped from the role string, and the billing, all set directly on the
 * informator. The fixture is each informator's parent, so it lives until the fixture goes or until
 * forget is called on it.
 */
#include "grantfixture.h"

#include "accountbase.h"
#include "actionbase.h"
#include "grantsettingsobserver.h"
#include "informator.h"

#include <QJsonObject>

namespace {

using Account = Model::Accounts::Base;

// The program's informator, told what its observers would tell it.
class DeliveredInformator : public Utility::RoleSeparation::Informator
{
public:
    explicit DeliveredInformator(QObject *parent)
        // The observers it queues are not needed: their answers are handed over.
        : Informator([](Interactor::Action::InteractorBase *action) { delete action; }, parent)
    { }

    // Sets the three inputs the informator otherwise learns from its observers, in the order
    // table, user type, billing.
    void deliver(const QJsonObject &table, Account::Type type, const QString &billing)
    {
        updateGrantSettings(table);
        setCurrentAccountUserType(type);
        setCurrentAccountBilling(billing);
    }
};

} // namespace

QObject *GrantFixture::informator(const QString &role, const QString &billing)
{
    auto *informator = new DeliveredInformator(this);
    // "admin" maps to the admin type and "employee" to the user type; any other string, ""
    // included, maps to unknown.
    const Account::Type type = role == QLatin1String("admin") ? Account::USER_TYPE_ADMIN
        : role == QLatin1String("employee")                   ? Account::USER_TYPE_USER
                                                              : Account::USER_TYPE_UNKNOWN;
    informator->deliver(Interactor::Action::IA_Rs_CreateGrantSettingsObserver::readDefaultsFromResources(),
                        type, billing);
    return informator;
}

void GrantFixture::forget(QObject *informator)
{
    // Only informators this fixture made are removed, and a null one is ignored; deleteLater frees
    // it once control is back in the event loop.
    if (informator && informator->parent() == this)
        informator->deleteLater();
}
