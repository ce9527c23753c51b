#include "qmltestsetup.h"

#include "accountfixture.h"
#include "autoavatarimageprovider.h"
#include "blacklistfixture.h"
#include "colleaguefixture.h"
#include "contactsthumbimageprovider.h"
#include "facadework.h"
#include "fakecalls.h"
#include "fakeregistrationbackend.h"
#include "framewaiter.h"
#include "grantfixture.h"
#include "historyfixture.h"
#include "interactorowner.h"
#include "jsonrpcapi.h"
#include "manualpauses.h"
#include "networkrequestlog.h"
#include "notificationfixture.h"
#include "photoimageprovider.h"
#include "presshold.h"
#include "productapplicationsettings.h"
#include "testcontactlistmodel.h"
#include "tutorialfixture.h"
#include "typeregistratorprocessor.h"
#include "viewcontext.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml>

QmlTestSetup::QmlTestSetup()
    : m_requests(std::make_unique<NetworkRequestLog>())
{ }

QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::applicationAvailable()
{
    // As the program names itself.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The call pages' stand-in for the engine's call reports.
    qmlRegisterType<FakeCalls>("Zel.Test", 1, 0, "FakeCalls");
    qmlRegisterType<ManualPauses>("Zel.Test", 1, 0, "ManualPauses");
    FrameWaiter::registerType();
    PressHold::registerType();
    m_context = std::make_unique<ViewContext>();
    qmlRegisterType<TestContactListModel>("ZelTest", 1, 0, "TestContactListModel");
    qmlRegisterType<HistoryFixture>("Zel.Test", 1, 0, "HistoryFixture");
    qmlRegisterType<BlacklistFixture>("Zel.Test", 1, 0, "BlacklistFixture");
    qmlRegisterType<FakeRegistrationBackEnd>("Zel.Test", 1, 0, "RegistrationBackEnd");
    qmlRegisterType<AccountFixture>("Zel.Test", 1, 0, "AccountFixture");
    qmlRegisterType<NotificationFixture>("Zel.Test", 1, 0, "NotificationFixture");
    qmlRegisterType<ColleagueFixture>("Zel.Test", 1, 0, "ColleagueFixture");
    qmlRegisterType<GrantFixture>("Zel.Test", 1, 0, "GrantFixture");
    qmlRegisterType<TutorialFixture>("Zel.Test", 1, 0, "TutorialFixture");
    // The pages' web API has no server: every call fails for want of its host.
    // The product's 10 s between posts would have a page wait half a minute
    // for each failure, and a later page's calls queue behind an earlier
    // page's still retrying. The posts are sent as often, only sooner.
    FacadeWork::runAndWait([](Interactor::Interactor &facade) {
        JsonRpcApi::v2::JsonRpcApi &api = facade.softphoneapiV2();
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
        policy.resendDelayMs = 20;
        api.setResendPolicy(policy);
    });
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    engine->rootContext()->setContextProperty(QStringLiteral("context"), m_context.get());
    engine->setNetworkAccessManagerFactory(m_requests.get());
    engine->rootContext()->setContextProperty(QStringLiteral("networkRequests"), m_requests.get());
    // The contact pictures, as the program serves them.
    engine->addImageProvider(QStringLiteral("contactsThumb"), new ContactsThumbImageProvider);
    engine->addImageProvider(QStringLiteral("autoAvatar"), new AutoAvatarImageProvider);
    engine->addImageProvider(QStringLiteral("photoImage"), new PhotoImageProvider);
    // The product settings, which pages read for their links, as the program
    // sets them.
    engine->rootContext()->setContextProperty(QStringLiteral("productApplicationSettings"),
                                              ProductApplicationSettings::instance());
    connect(engine, &QQmlEngine::warnings, this, &QmlTestSetup::recordWarnings);
    TutorialFixture::holdBack();
}

void QmlTestSetup::recordWarnings(const QList<QQmlError> &warnings)
{
    for (const QQmlError &warning : warnings)
        m_warnings << warning.toString();
}

void QmlTestSetup::cleanupTestCase()
{
    // The view models reached the interactor, whose worker thread must end
    // before the program does.
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    if (!m_warnings.isEmpty())
        qFatal("QML warnings while the pages ran:\n%s", qPrintable(m_warnings.join(QLatin1Char('\n'))));
}
