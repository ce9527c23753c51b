/*
 * Makes the application's models, view models, utilities and platform types known to Qt's
 * meta-type system and to QML while the application object is built. registerQmlTypes calls five
 * helpers in a fixed order: meta-type names first, then model types, view models, utilities and
 * platform types. Creatable types become QML elements, uncreatable ones expose only their enums
 * and properties, and four objects appear as singletons through provider functions. Modules are
 * versioned 3.0 under the Zel prefixes and 1.0 under ZEL.Platform, so a page's import must name
 * that exact module and version.
 */
#include "qmlregistration.h"

#include "abstractcontact.h"
#include "abstractpapicontactsloader.h"
#include "accountbase.h"
#include "accountcontroller.h"
#include "accountcreationviewmodel.h"
#include "accountinfoviewmodel.h"
#include "activationviewmodel.h"
#include "applicationviewmodel.h"
#include "backkeyinterceptor.h"
#include "blacklistfornumberviewmodel.h"
#include "blacklistviewmodel.h"
#include "bundle.h"
#include "bundlesmanager.h"
#include "buynumberviewmodel.h"
#include "callaudiodevices.h"
#include "calldescription.h"
#include "callerrors.h"
#include "callshistoryviewmodel.h"
#include "callsignalsobserver.h"
#include "cameraviewmodel.h"
#include "connectionerrors.h"
#include "connectionstates.h"
#include "contactcallshistoryviewmodel.h"
#include "contactinforequester.h"
#include "contactprofileviewmodel.h"
#include "contactregistration.h"
#include "contactsviewmodel.h"
#include "contactworkplace.h"
#include "cropimageviewmodel.h"
#include "currentaccountrequester.h"
#include "currentcallsviewmodel.h"
#include "daterangevalidator.h"
#include "datevalidator.h"
#include "developerviewmodel.h"
#include "deviceinfo.h"
#include "editnumberviewmodel.h"
#include "editworkplaceviewmodel.h"
#include "firstlaunchviewmodel.h"
#include "guideviewmodel.h"
#include "helppagesviewmodels.h"
#include "historyviewmodel.h"
#include "incomingpendingcallviewmodel.h"
#include "interactorerrors.h"
#include "listdelegateextensionviewmodel.h"
#include "mainviewmodel.h"
#include "notimplementedviewmodel.h"
#include "numbercodesregions.h"
#include "numberpadviewmodel.h"
#include "numbersviewmodel.h"
#include "overlaycover.h"
#include "overlaycovers.h"
#include "passportvalidator.h"
#include "payment.h"
#include "paymentscardviewmodel.h"
#include "paymentsviewmodel.h"
#include "permissions.h"
#include "phoneactivationobserver.h"
#include "phonestateobserver.h"
#include "profilenotificationmodel.h"
#include "profilenotificationsviewmodel.h"
#include "profileviewmodel.h"
#include "proximityreader.h"
#include "pushtoken.h"
#include "rateappviewmodel.h"
#include "recordsfilterviewmodel.h"
#include "recordshistorymodel.h"
#include "recordsviewmodel.h"
#include "registerfields.h"
#include "registrationviewmodel.h"
#include "reportproblemviewmodel.h"
#include "servicenumbersviewmodel.h"
#include "servicephonenumber.h"
#include "servicerecordsviewmodel.h"
#include "settingsviewmodel.h"
#include "share.h"
#include "simpleeventdata.h"
#include "simpleviewmodel.h"
#include "supportviewmodel.h"
#include "trayicon.h"
#include "tutorialhint.h"
#include "tutorialmanager.h"
#include "useraccesspermissionsviewmodel.h"
#include "viewmodelbase.h"
#include "voiceline.h"
#include "voicelinesmodels.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QQmlEngine>
#include <QRunnable>

namespace {

// Singleton provider: it ignores which engine asks and returns CallSignalsObserver::instance(), so
// each engine gets whatever object that call yields.
QObject *callSignalsObserverProvider(QQmlEngine *, QJSEngine *)
{
    CallSignalsObserver *observer = CallSignalsObserver::instance();
    // The application owns it, not whichever engine asked first.
    QQmlEngine::setObjectOwnership(observer, QQmlEngine::CppOwnership);
    return observer;
}

// Provider for TutorialHintManager; the object comes from Utility::Tutorial::Manager::instance(),
// not from the engine.
QObject *tutorialHintManagerProvider(QQmlEngine *, QJSEngine *)
{
    Utility::Tutorial::Manager *manager = Utility::Tutorial::Manager::instance();
    // The application owns it, not whichever engine asked first.
    QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    return manager;
}

// Provider for the Covers singleton, returning OverlayCovers::instance().
QObject *overlayCoversProvider(QQmlEngine *, QJSEngine *)
{
    OverlayCovers *covers = OverlayCovers::instance();
    // CppOwnership keeps the engine's garbage collector and its teardown from deleting the covers
    // object it was handed.
    QQmlEngine::setObjectOwnership(covers, QQmlEngine::CppOwnership);
    return covers;
}

// Like the providers above, it hands out PhoneStateObserver::instance() instead of building an
// object for the engine.
QObject *phoneStateObserverProvider(QQmlEngine *, QJSEngine *)
{
    PhoneStateObserver *observer = PhoneStateObserver::instance();
    // The application owns it, not whichever engine asked first.
    QQmlEngine::setObjectOwnership(observer, QQmlEngine::CppOwnership);
    return observer;
}

// Each block below is one module, in the order the modules' rows were laid
// down; a type joins its module's block when its class lands.

void registerMetaTypeNames()
{
    // A queued connection or a lookup by type name finds a type only under the exact text it was
    // registered with; these calls give each type that text, mostly qualified with its class or
    // namespace.
    qRegisterMetaType<Interactor::InteractorErrors>("Interactor::InteractorErrors");
    // These two are the argument types of QAbstractItemModel's layout signals; registering them
    // lets those signals reach a receiver in another thread.
    qRegisterMetaType<QList<QPersistentModelIndex>>("QList<QPersistentModelIndex>");
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>("QAbstractItemModel::LayoutChangeHint");
    // Registered so the application state can cross threads in queued signals or be held in a
    // QVariant.
    qRegisterMetaType<Qt::ApplicationState>("Qt::ApplicationState");
    qRegisterMetaType<JsonRpcApi::PaymentList>("JsonRpcApi::PaymentList");
    qRegisterMetaType<JsonRpcApi::PaymentPtr_t>("JsonRpcApi::PaymentPtr_t");
    qRegisterMetaType<AccountController::Error>("AccountController::Error");
    // Same type, two names: a signature that spells CustomerStatus bare would not match
    // AccountController::CustomerStatus, so both are registered.
    qRegisterMetaType<AccountController::CustomerStatus>("AccountController::CustomerStatus");
    qRegisterMetaType<AccountController::CustomerStatus>("CustomerStatus");
    qRegisterMetaType<AccountController::PhoneNumberState>("AccountController::PhoneNumberState");
    qRegisterMetaType<AccountController::AuthorizationState>("AccountController::AuthorizationState");
    qRegisterMetaType<AccountController::Connection>("AccountController::Connection");
    qRegisterMetaType<BundlesManager::State>("BundlesManager::State");
    qRegisterMetaType<PhoneActivationObserver::ActivationState>("PhoneActivationObserver::ActivationState");
    // The list of bundle pointers is named here only by its short alias BundleList.
    qRegisterMetaType<QList<QSharedPointer<Bundle>>>("BundleList");
    qRegisterMetaType<Bundle::BundlePtr>("Bundle::BundlePtr");
    // Registered under its qualified name, like the JsonRpcApi payment types above.
    qRegisterMetaType<JsonRpcApi::NumberTypeCode>("JsonRpcApi::NumberTypeCode");
}

// Model block: the account base, voice lines, contact records and company call records, with
// several value types named alongside.
void registerModelTypes()
{
    // Uncreatable: QML may use Account's enums and name it as a property type, but writing Account
    // {} fails with the message given here.
    qmlRegisterUncreatableType<Model::Accounts::Base>("Zel.Model", 3, 0, "Account",
                                                      QStringLiteral("need Account for its subtypes"));
    qRegisterMetaType<Model::Accounts::Base::CustomerType>("Model::Accounts::Base::CustomerType");
    qRegisterMetaType<ProfileNotificationModel::Type>("ProfileNotificationModel::Type");
    // LoaderState is registered with no namespace in its name.
    qRegisterMetaType<LoaderState>("LoaderState");
    // Registered only so pages can reach VoiceLine's Direction and State enums, as the refusal
    // message says.
    qmlRegisterUncreatableType<VoiceLine>(
        "Zel.Model", 3, 0, "VoiceLine",
        QStringLiteral("Type VoiceLine for VoiceLine::Direction and VoiceLine::State types"));
    // VoiceLinesModels, unlike VoiceLine, can be created by a page.
    qmlRegisterType<VoiceLinesModels>("Zel.Model", 3, 0, "VoiceLinesModels");
    // The contact records, the identity with its text form, "Contact" and
    // "ContactKind".
    Model::Contacts::registerContactTypes();
    // The workplace process name goes under a bare alias with no namespace or class prefix.
    qRegisterMetaType<Model::Contacts::Workplace::ProcessName>("WorkplaceProcessName");
    qRegisterMetaType<JsonRpcApi::KovNumberCodesRegions>("JsonRpcApi::KovNumberCodesRegions");
    // The company's call records, for the pages that read its locations.
    qmlRegisterType<RecordsHistoryModel>("Zel.Model", 3, 0, "RecordsHistoryModel");
}

void registerViewModels()
{
    // Uncreatable, so QML can declare properties of type BaseViewModel while only the creatable
    // types below can be instantiated.
    qmlRegisterUncreatableType<ViewModel::Base>("Zel.ViewModel", 3, 0, "BaseViewModel",
                                                QStringLiteral("Type ViewModel::Base is uncreatable"));
    // SimpleEventData is registered just for its Name enum.
    qmlRegisterUncreatableType<SimpleEventData>("Zel.ViewModel", 3, 0, "SimpleEventData",
                                                QStringLiteral("SimpleEventData need just use Name enum"));
    // Each creatable view model becomes a QML element under the name given, which need not match
    // the class: ViewModel::SettingsVM is written SettingsViewModel in QML, and ViewModel::RateApp
    // is RateAppModel.
    qmlRegisterType<ViewModel::Application>("Zel.ViewModel", 3, 0, "ApplicationViewModel");
    qmlRegisterType<ViewModel::NotImplemented>("Zel.ViewModel", 3, 0, "NotImplementedViewModel");
    qmlRegisterType<ViewModel::Main>("Zel.ViewModel", 3, 0, "MainViewModel");
    qmlRegisterType<ViewModel::EditWorkplace>("Zel.ViewModel", 3, 0, "EditWorkplaceViewModel");
    qmlRegisterType<ViewModel::Activation>("Zel.ViewModel", 3, 0, "ActivationViewModel");
    qmlRegisterType<ViewModel::Guide>("Zel.ViewModel", 3, 0, "GuideViewModel");
    qmlRegisterType<ViewModel::Simple>("Zel.ViewModel", 3, 0, "SimpleViewModel");
    qmlRegisterType<ViewModel::AccountCreation>("Zel.ViewModel", 3, 0, "AccountCreationViewModel");
    qmlRegisterType<ViewModel::Registration>("Zel.ViewModel", 3, 0, "RegistrationViewModel");
    qmlRegisterType<ViewModel::FirstLaunch>("Zel.ViewModel", 3, 0, "FirstLaunchViewModel");
    qmlRegisterType<ViewModel::RateApp>("Zel.ViewModel", 3, 0, "RateAppModel");
    qmlRegisterType<ViewModel::ListDelegateExtension>("Zel.ViewModel", 3, 0,
                                                      "ListDelegateExtensionViewModel");
    qmlRegisterType<ViewModel::NumberPad>("Zel.ViewModel", 3, 0, "NumberPadViewModel");
    qmlRegisterType<ViewModel::IncomingPendingCall>("Zel.ViewModel", 3, 0, "IncomingPendingCallViewModel");
    qmlRegisterType<ViewModel::Profile>("Zel.ViewModel", 3, 0, "ProfileViewModel");
    qmlRegisterType<ViewModel::ProfileNotifications>("Zel.ViewModel", 3, 0, "ProfileNotificationViewModel");
    qmlRegisterType<ViewModel::CurrentCalls>("Zel.ViewModel", 3, 0, "CurrentCallsViewModel");
    qmlRegisterType<ViewModel::Contacts>("Zel.ViewModel", 3, 0, "ContactsViewModel");
    qmlRegisterType<ViewModel::ContactProfile>("Zel.ViewModel", 3, 0, "ContactProfileViewModel");
    qmlRegisterType<ViewModel::Camera>("Zel.ViewModel", 3, 0, "CameraViewModel");
    qmlRegisterType<ViewModel::CropImage>("Zel.ViewModel", 3, 0, "CropImageViewModel");
    qmlRegisterType<ViewModel::SettingsVM>("Zel.ViewModel", 3, 0, "SettingsViewModel");
    qmlRegisterType<ViewModel::UserAccessPermissions>("Zel.ViewModel", 3, 0,
                                                      "UserAccessPermissionsViewModel");
    qmlRegisterType<ViewModel::History>("Zel.ViewModel", 3, 0, "HistoryViewModel");
    qmlRegisterType<ViewModel::ContactCallsHistory>("Zel.ViewModel", 3, 0, "ContactCallsHistoryViewModel");
    // The company's call records, their filter and the recording service.
    qmlRegisterType<ViewModel::Records>("Zel.ViewModel", 3, 0, "RecordsViewModel");
    qmlRegisterType<ViewModel::RecordsFilter>("Zel.ViewModel", 3, 0, "RecordsFilterViewModel");
    qmlRegisterType<ViewModel::ServiceRecords>("Zel.ViewModel", 3, 0, "ServiceRecordsViewModel");
    // The class is BlackList but the QML name is BlacklistViewModel, with a lower-case l; pages
    // must use the QML spelling.
    qmlRegisterType<ViewModel::BlackList>("Zel.ViewModel", 3, 0, "BlacklistViewModel");
    qmlRegisterType<ViewModel::BlacklistForNumber>("Zel.ViewModel", 3, 0, "BlacklistForNumberViewModel");
    qmlRegisterType<ViewModel::AccountInfo>("Zel.ViewModel", 3, 0, "AccountInfoViewModel");
    qmlRegisterType<ViewModel::Support>("Zel.ViewModel", 3, 0, "SupportViewModel");
    qmlRegisterType<ViewModel::About>("Zel.ViewModel", 3, 0, "AboutViewModel");
    qmlRegisterType<ViewModel::FAQ>("Zel.ViewModel", 3, 0, "FAQViewModel");
    qmlRegisterType<ViewModel::AutoFAQ>("Zel.ViewModel", 3, 0, "AutoFAQViewModel");
    qmlRegisterType<ViewModel::ReportProblem>("Zel.ViewModel", 3, 0, "ReportProblemViewModel");
    qmlRegisterType<ViewModel::Developer>("Zel.ViewModel", 3, 0, "DeveloperViewModel");
    qmlRegisterType<ViewModel::Payments>("Zel.ViewModel", 3, 0, "PaymentsViewModel");
    qmlRegisterType<ViewModel::PaymentsCard>("Zel.ViewModel", 3, 0, "PaymentsCardViewModel");
    // The three service-number lists and BuyNumber carry a Model suffix, not ViewModel, in QML.
    qmlRegisterType<ViewModel::ServiceMobileNumbers>("Zel.ViewModel", 3, 0, "ServiceMobileNumbersModel");
    qmlRegisterType<ViewModel::ServiceCityNumbers>("Zel.ViewModel", 3, 0, "ServiceCityNumbersModel");
    qmlRegisterType<ViewModel::Service8800Numbers>("Zel.ViewModel", 3, 0, "Service8800NumbersModel");
    qmlRegisterType<ViewModel::BuyNumber>("Zel.ViewModel", 3, 0, "BuyNumberModel");
    qmlRegisterType<ViewModel::Numbers>("Zel.ViewModel", 3, 0, "NumbersViewModel");
    qmlRegisterType<ViewModel::EditNumber>("Zel.ViewModel", 3, 0, "EditNumberViewModel");
    qmlRegisterType<ViewModel::CallsHistory>("Zel.ViewModel", 3, 0, "CallsHistoryViewModel");
}

// Utility block: singletons, uncreatable enum holders, requesters, validators and device helpers,
// mostly under Zel.ViewModel.Utility, with a few types placed in Zel.Model and Zel.Phone.
void registerUtilities()
{
    // Qt calls the provider the first time an engine uses the singleton and keeps the result for
    // that engine; pages read it by name without instantiating it.
    qmlRegisterSingletonType<CallSignalsObserver>("Zel.ViewModel.Utility", 3, 0, "CallSignalsObserver",
                                                  callSignalsObserverProvider);
    qmlRegisterSingletonType<PhoneStateObserver>("Zel.ViewModel.Utility", 3, 0, "PhoneStateObserver",
                                                 phoneStateObserverProvider);
    // AccountController is exposed for its enums only; its enum types were also given meta-type
    // names in registerMetaTypeNames.
    qmlRegisterUncreatableType<AccountController>(
        "Zel.Model", 3, 0, "AccountController", QStringLiteral("AccountController need just use Name enum"));
    qmlRegisterUncreatableType<ServicePhoneNumber>(
        "Zel.Model", 3, 0, "ServicePhoneNumber",
        QStringLiteral("ServicePhoneNumber need just use Name enum"));
    // RegisterFields is creatable and sits in Zel.Model rather than the utility module.
    qmlRegisterType<RegisterFields>("Zel.Model", 3, 0, "RegisterFields");
    // The class CurrentAccountRequester is written CurrentAccount in QML.
    qmlRegisterType<CurrentAccountRequester>("Zel.ViewModel.Utility", 3, 0, "CurrentAccount");
    qmlRegisterType<ContactInfoRequester>("Zel.ViewModel.Utility", 3, 0, "ContactInfoRequester");
    qmlRegisterType<TrayIcon>("Zel.ViewModel.Utility", 3, 0, "TrayIcon");
    qmlRegisterType<BackKeyInterceptor>("Zel.ViewModel.Utility", 3, 0, "BackKeyInterceptor");
    qmlRegisterType<CallAudioDevices>("Zel.ViewModel.Utility", 3, 0, "CallAudioDevices");
    // Each ProximityReader a page creates owns its own sensor and activates it in its constructor,
    // so every instance keeps a sensor running while it lives.
    qmlRegisterType<ProximityReader>("Zel.ViewModel.Utility", 3, 0, "ProximityReader");
    qmlRegisterType<Utility::Tutorial::Hint>("Zel.ViewModel.Utility", 3, 0, "TutorialHint");
    // TutorialHint elements are created by pages, while TutorialHintManager is one singleton
    // reached through its provider.
    qmlRegisterSingletonType<Utility::Tutorial::Manager>("Zel.ViewModel.Utility", 3, 0, "TutorialHintManager",
                                                         tutorialHintManagerProvider);
    // Cover cannot be created; its message points pages to the attached form, Cover.active.
    qmlRegisterUncreatableType<OverlayCover>("Zel.ViewModel.Utility", 3, 0, "Cover",
                                             QStringLiteral("Cover is attached to an overlay: Cover.active"));
    qmlRegisterSingletonType<OverlayCovers>("Zel.ViewModel.Utility", 3, 0, "Covers", overlayCoversProvider);
    // Three validator types, each creatable as an element.
    qmlRegisterType<DateValidator>("Zel.ViewModel.Utility", 3, 0, "DateValidator");
    qmlRegisterType<PassportValidator>("Zel.ViewModel.Utility", 3, 0, "PassportValidator");
    qmlRegisterType<DateRangeValidator>("Zel.ViewModel.Utility", 3, 0, "DateRangeValidator");
    // CallErrors is the only type in this file placed in the Zel.Phone module.
    qmlRegisterType<CallErrors>("Zel.Phone", 3, 0, "CallErrors");
    qmlRegisterType<ConnectionStates>("Zel.Model", 3, 0, "ConnectionStates");
    // A namespace of the web API: pages compare the web actions' errors with
    // its enum.
    qmlRegisterUncreatableMetaObject(ConnectionErrors::staticMetaObject, "Zel.Model", 3, 0,
                                     "ConnectionErrors",
                                     QStringLiteral("ConnectionErrors need just use Type enum"));
    // CallDescription gets a meta-type name only, not a QML element, so it can travel in queued
    // signals and QVariants.
    qRegisterMetaType<CallDescription>("CallDescription");
    // Pages read its activation states; it has no constructor for QML.
    qmlRegisterUncreatableType<PhoneActivationObserver>("Zel.Model", 3, 0, "PhoneActivationObserver",
                                                        QString());
}

// Platform block: device, permission and share types in ZEL.Platform 1.0, plus meta-type names for
// permission, address-book and push types.
void registerPlatformTypes()
{
    // The URI is ZEL.Platform in capitals; module names are case-sensitive, so an import of
    // Zel.Platform would not find these.
    qmlRegisterType<Platform::DeviceInfo>("ZEL.Platform", 1, 0, "DeviceInfo");
    qmlRegisterType<Platform::Permissions>("ZEL.Platform", 1, 0, "Permissions");
    qmlRegisterType<Platform::Share>("ZEL.Platform", 1, 0, "Share");
    // Permissions::Access is named with its class but not its namespace.
    qRegisterMetaType<Platform::Permissions::Access>("Permissions::Access");
    // Kind and state are registered under bare names here and under Platform-qualified names two
    // lines down, so either spelling resolves.
    qRegisterMetaType<Platform::PermissionKind>("PermissionKind");
    qRegisterMetaType<Platform::PermissionState>("PermissionState");
    qRegisterMetaType<Platform::PermissionKind>("Platform::PermissionKind");
    qRegisterMetaType<Platform::PermissionState>("Platform::PermissionState");
    // The address book's entries and enumerators, under both spellings the
    // queued signals that carry them may use.
    qRegisterMetaType<Platform::ContactConstSptr>("Platform::ContactConstSptr");
    qRegisterMetaType<Platform::ContactConstSptr>("::Platform::ContactConstSptr");
    qRegisterMetaType<Platform::ContactsConstSptr>("Platform::ContactsConstSptr");
    qRegisterMetaType<Platform::ContactsConstSptr>("::Platform::ContactsConstSptr");
    qRegisterMetaType<Platform::ContactEnumeratorPtr>("Platform::ContactEnumeratorPtr");
    qRegisterMetaType<Platform::ContactEnumeratorPtr>("::Platform::ContactEnumeratorPtr");
    // A pointer type: queued signals copy the pointer, not the token, so the token must outlive
    // delivery.
    qRegisterMetaType<Platform::Push::Token *>("Platform::Push::Token*");
    // Registered under an explicit string naming the whole template.
    qRegisterMetaType<QMap<QString, QStringList>>("QMap<QString, QStringList>");
    // No name given: Qt registers the pointer under the name it derives from the type itself.
    qRegisterMetaType<QRunnable *>();
}

} // namespace

// The single entry point: runs the five blocks in order, meta-type names first; the start-up macro
// below hooks it in.
void registerQmlTypes()
{
    registerMetaTypeNames();
    registerModelTypes();
    registerViewModels();
    registerUtilities();
    registerPlatformTypes();
}

// Runs inside the construction of the application object, before any QML
// engine exists.
Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)
