/*
 * Backs the profile's notification list. The page's model is a proxy created once, and updateDB
 * swaps in a fresh source model, so the property can stay CONSTANT. The current account is read at
 * construction and again on every accounts-model change, only to learn whether the user is an
 * administrator. handleAction maps a card's type to a page push or a signal and, for some types,
 * queues an action that removes or deactivates the card.
 */
#include "profilenotificationsviewmodel.h"

#include "accountbase.h"
#include "accountsmodelchangedinformer.h"
#include "connectors/profilenotificationsconnector.h"
#include "deactivatebatteryhelp.h"
#include "deactivatenotificationwelcome.h"
#include "deactivetafeaturenotification.h"
#include "getprofilenotificationsmodel.h"
#include "removenotificationbyid.h"
#include "requestcurrentaccount.h"

#include <QIdentityProxyModel>
#include <QVariantMap>

namespace ViewModel {

ProfileNotifications::ProfileNotifications(QObject *parent)
    : Base(parent)
    , m_notifyModel(new QIdentityProxyModel(this))
{
    WireFrameConnector::ProfileNotifications connector(this);
    // The informer is queued with this as its owner and reruns the account read on each change of
    // the accounts model.
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_AccountsModelChangedInformer(this, [this] { requestCurrentAccount(); }));
    requestCurrentAccount();
}

bool ProfileNotifications::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

QObject *ProfileNotifications::notifyModel() const
{
    return m_notifyModel;
}

void ProfileNotifications::requestCurrentAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // A null account keeps the previous admin flag, which is false until the first
                // answer.
                if (account)
                    m_isAdmin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
            });
    Q_EMIT inqueueAction(request);
}

void ProfileNotifications::updateDB()
{
    auto *request = new Interactor::Action::IA_GetProfileNotificationsModel;
    // Connecting to the proxy's slot keeps one model object for the view while its rows are
    // replaced; until the first answer the proxy has no source and shows nothing.
    connect(request, &Interactor::Action::IA_GetProfileNotificationsModel::resultModel, m_notifyModel,
            &QIdentityProxyModel::setSourceModel);
    Q_EMIT inqueueAction(request);
}

void ProfileNotifications::handleAction(int id, ProfileNotificationModel::Type type,
                                        const QVariant &actionData)
{
    using namespace Interactor::Action;
    // Built on every call, so a role change since the last click is respected; only the two guide
    // pages receive it.
    const QVariantMap adminProperties {{QStringLiteral("isAdmin"), m_isAdmin}};
    switch (type) {
    case ProfileNotificationModel::Welcome:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/guide/GuideWelcomeView.qml"), adminProperties);
        Q_EMIT inqueueAction(new IA_DeactivateNotificationWelcome);
        break;
    case ProfileNotificationModel::Balance:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/PaymentsView.qml"));
        break;
    case ProfileNotificationModel::Contract:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/AccountInfoView.qml"));
        break;
    case ProfileNotificationModel::User:
        // Here actionData is the contact's identifier, and the card is removed by its id once the
        // page is pushed.
        Q_EMIT pushPageToStack(
            QStringLiteral("qrc:/qml/views/ContactProfileView.qml"),
            QVariantMap {{QStringLiteral("contactIdent"), actionData},
                         {QStringLiteral("fromScreen"), QStringLiteral("profile_notification")}});
        Q_EMIT inqueueAction(new IA_RemoveNotificationById(id));
        break;
    case ProfileNotificationModel::Feature:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/guide/GuideWhatsNewView.qml"), adminProperties);
        // For feature cards actionData is read as a string and passed to the deactivation.
        Q_EMIT inqueueAction(new IA_DeactivetaFeatureNotification(actionData.toString()));
        break;
    case ProfileNotificationModel::Number:
        Q_EMIT showChooseNumberView();
        break;
    case ProfileNotificationModel::AccountRequired:
        Q_EMIT startRegistration();
        break;
    case ProfileNotificationModel::BatteryHelp:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/guide/GuideBatteryHelpView.qml"));
        Q_EMIT inqueueAction(new IA_DeactivateBatteryHelp);
        break;
    case ProfileNotificationModel::UpdateAvailable:
        Q_EMIT startAppUpdate();
        break;
    case ProfileNotificationModel::BackgroundMode:
        Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/SettingsView.qml"));
        break;
    case ProfileNotificationModel::LowEndDevice:
        Q_EMIT pushPageToStack(
            QStringLiteral("qrc:/qml/views/SettingsView.qml"),
            QVariantMap {{QStringLiteral("scrollToItem"), QStringLiteral("simplified_ui")}});
        break;
    // Types not listed above do nothing.
    default:
        break;
    }
}

} // namespace ViewModel
