#include "interactor.h"

#include "accountcontroller.h"
#include "accountcredentials.h"
#include "accountsmodel.h"
#include "bundlesmanager.h"
#include "contactsmodel_ref_union.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"
#include "eventconstructor.h"
#include "initializer.h"
#include "interactorlog.h"
#include "jsonrpcdebugchecker.h"
#include "kovworkplacesloader.h"
#include "phonethread.h"
#include "productapplicationsettings.h"
#include "profilenotificationmodel.h"
#include "rawdtmfplayer.h"
#include "settings.h"
#include "thumbscontainer.h"
#include "workplacesavatarsupdater.h"
#include "workplacesstatusupdater.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaMethod>
#include <QSettings>

// The staged start. The stored settings, the stored accounts and the engine
// all become ready asynchronously; each stage completes on the first signal
// that says its part is ready, and most do their piece of work right then.
// Everything runs on the worker thread, where the facade and the settings
// store live; the lists live in the GUI thread and their signals arrive
// queued.

namespace Interactor {

void Interactor::initialize()
{
    // The staged start runs once per facade: a second request (a second
    // application window's view model, say) would wait for signals that have
    // already fired and redo finished stages.
    if (m_initializeStarted) {
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "already started";
        return;
    }
    m_initializeStarted = true;
    auto *initializer = new Initializer(this);
    accountsModel();
    initializer->addStage(m_accountsModel.get(), &QAbstractItemModel::modelReset);

    // The first call in the run: it creates the store in this thread and
    // posts the load whose settingsLoaded the stages below wait for.
    Settings *settings = &Settings::instance();
    const QPointer<Interactor> self(this);
    const auto settingsStage = [initializer, settings, self](auto work) {
        initializer->addStage(settings, &Settings::settingsLoaded, [self, work] {
            if (self)
                work(*self);
        });
    };
    settingsStage([](Interactor &facade) { facade.applyStoredZone(); });
    settingsStage([](Interactor &facade) { facade.setLanguage(); });
    settingsStage([](Interactor &facade) { facade.reloadAccounts(); });
    settingsStage([](Interactor &facade) { facade.startPhone(); });
    initializer->addStage(this, &Interactor::phoneInitialized);
    settingsStage([](Interactor &facade) { facade.contactsModel(); });
    settingsStage([](Interactor &) {});
    settingsStage([](Interactor &facade) { facade.workplacesAvatarsUpdater(); });
    settingsStage([](Interactor &facade) { facade.workplacesStatusUpdater(); });
    settingsStage([](Interactor &facade) { facade.eventConstructor(); });
    settingsStage([](Interactor &facade) { facade.bundlesManager(); });
    settingsStage([](Interactor &facade) { facade.accountController(); });
    settingsStage([](Interactor &facade) { facade.rawDtmfPlayer(); });

    connect(initializer, &Initializer::initialized, this, [this] {
        connect(this, &Interactor::workplacesLoaded, &workplacesStatusUpdater(),
                &WorkplacesStatusUpdater::onWorkplacesLoaded);
    });
    connect(initializer, &Initializer::initialized, this, &Interactor::activateLastLoginAccount);
    connect(initializer, &Initializer::initialized, this, &Interactor::setInitialized);
    connect(initializer, &Initializer::initialized, initializer, &QObject::deleteLater);

    makePermanentConnections();
}

void Interactor::makePermanentConnections()
{
    WorkplacesStatusUpdater &statusUpdater = workplacesStatusUpdater();
    connect(&statusUpdater, &WorkplacesStatusUpdater::needReloadContacts, this, [this] {
        // The loader changes in its own thread, with the list it fills.
        KovWorkplacesLoader *loader = &kovWorkplacesLoader();
        QMetaObject::invokeMethod(loader, [loader] { loader->reload(); });
    });
    connect(&statusUpdater, &WorkplacesStatusUpdater::needAccountInfoUpdate, this,
            [this] { accountController().UpdateAccountInfo(); });

    AccountController *controller = &accountController();
    connect(
        controller, &AccountController::authorized, controller,
        [this] {
            // Signed in with no account current: nothing to offer an upgrade to.
            const Model::Accounts::AccountPtr_t account = currentAccountCopy();
            profileNotificationsModel().setNotificationAccountCreation(
                account && account->kind() == Model::Accounts::Base::DEMO);
        },
        Qt::DirectConnection);
    connect(
        controller, &AccountController::unauthorized, controller,
        [this] {
            profileNotificationsModel().clearNotifications();
            ThumbsContainer::instance()->clearThumbs();
        },
        Qt::DirectConnection);

    ContactsModel_ref_union &contacts = contactsModel();
    ProfileNotificationModel &notifications = profileNotificationsModel();
    connect(&contacts, &ContactsModel_ref_union::newContactsDetected, &notifications,
            &ProfileNotificationModel::newContactsDetected);
    connect(controller, &AccountController::phoneNumberStateChanged, &notifications,
            &ProfileNotificationModel::checkPhoneNumberNotification);
}

void Interactor::applyStoredZone()
{
    const std::optional<QString> zoneId = Settings::instance().getApplicationZoneId();
    if (!zoneId)
        return;
    ProductApplicationSettings::instance()->setCurrentZoneId(*zoneId);
    // The request-dump switch is a product setting of the zone.
    JsonRpcApi::JsonRpcDebugChecker::forceUpdate();
    emit applicationZoneChanged();
}

void Interactor::setLanguage()
{
    Settings &settings = Settings::instance();
    QString language = settings.language();
    if (language.isEmpty()) {
        const QSettings ini(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                            QCoreApplication::applicationName());
        language = ini.value(QStringLiteral("lastLocale")).toString();
        if (language.isEmpty())
            language = QLocale::system().name();
        settings.setLanguage(language);
    }

    // The application object sits above this library: it is reached through
    // its meta-object, in its own thread.
    QObject *application = QCoreApplication::instance();
    if (!application || qstrcmp(application->metaObject()->className(), "Application") != 0)
        return;
    const QMetaObject *meta = application->metaObject();
    const int slotIndex = meta->indexOfSlot("setLanguage(QString)");
    if (slotIndex < 0) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "the application object takes no language";
        return;
    }
    connect(this, QMetaMethod::fromSignal(&Interactor::languageChangeRequested), application,
            meta->method(slotIndex), Qt::UniqueConnection);
    emit languageChangeRequested(language);
}

void Interactor::reloadAccounts()
{
    auto *loader = new DBC_AccountsLoader;
    connect(loader, &DBC_AccountsLoader::reloaded, &accountsModel(), &AccountsModel::setItems);
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void Interactor::activateLastLoginAccount()
{
    const Model::Accounts::AccountPtr_t account = getLastLoginAccount();
    if (account->id() == -1)
        return;
    // The account found by its id signs in with its own credentials: a SIP
    // login when it has no web login, which the controller finds by that.
    const AccountCredentials::LoginPassword credentials = AccountCredentials::loginPassword(*account);
    // A demo account has no login to sign in with: it comes back by its id,
    // as the account the user left, instead of ending on the sign-in page
    // with no way back to it.
    if (credentials.login.isEmpty() && account->kind() == Model::Accounts::Base::DEMO) {
        accountsModel().setCurrent(account);
        return;
    }
    accountController().Authorize(credentials.login, credentials.password, false);
}

void Interactor::startPhone()
{
    // The call events first, so no call of the new engine goes unrecorded;
    // initializePhone() ends with phoneInitialized().
    initializePhoneCallEvents();
    initializePhone();
}

ProfileNotificationModel &Interactor::profileNotificationsModel()
{
    if (!m_profileNotificationsModel) {
        m_profileNotificationsModel = std::make_unique<ProfileNotificationModel>(nullptr);
        if (QCoreApplication *application = QCoreApplication::instance())
            m_profileNotificationsModel->moveToThread(application->thread());
    }
    return *m_profileNotificationsModel;
}

ProfileNotificationModel *Interactor::getProfileNotificationsModel()
{
    return &profileNotificationsModel();
}

WorkplacesAvatarsUpdater &Interactor::workplacesAvatarsUpdater()
{
    if (!m_workplacesAvatarsUpdater) {
        m_workplacesAvatarsUpdater =
            std::make_unique<WorkplacesAvatarsUpdater>(this, contactsModel(), softphoneapiV2());
        connect(&accountController(), &AccountController::authorizationStateChanged,
                m_workplacesAvatarsUpdater.get(), &WorkplacesAvatarsUpdater::resetLoading);
    }
    return *m_workplacesAvatarsUpdater;
}

WorkplacesStatusUpdater &Interactor::workplacesStatusUpdater()
{
    if (!m_workplacesStatusUpdater) {
        m_workplacesStatusUpdater = std::make_unique<WorkplacesStatusUpdater>(
            this, contactsModel(), softphoneapiV2(), accountsModel());
    }
    return *m_workplacesStatusUpdater;
}

EventConstructor &Interactor::eventConstructor()
{
    if (!m_eventConstructor)
        m_eventConstructor = std::make_unique<EventConstructor>(this, accountsModel());
    return *m_eventConstructor;
}

BundlesManager &Interactor::bundlesManager()
{
    if (!m_bundlesManager)
        m_bundlesManager = std::make_unique<BundlesManager>(this, softphoneapiV2(), accountsModel());
    return *m_bundlesManager;
}

void Interactor::updateWorkplaceContactAvatar(const Model::Contacts::Identity &identity, bool flag)
{
    workplacesAvatarsUpdater().updateForIdentity(identity, flag);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<BundlesManager> &member)
{
    bindGetter(member, &Interactor::bundlesManager);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<WorkplacesStatusUpdater> &member)
{
    bindGetter(member, &Interactor::workplacesStatusUpdater);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<EventConstructor> &member)
{
    bindGetter(member, &Interactor::eventConstructor);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<ProfileNotificationModel> &member)
{
    bindGetter(member, &Interactor::profileNotificationsModel);
}

} // namespace Interactor
