// The demo account signs in against the demo network as the program does it:
// the window's and the sign-in page's view models over the back end, which
// reads its endpoints from the settings file the network wrote. The line of
// the account's workplace registers with its own password.
#include "demonetworkprocess.h"
#include "interactor/actionqueuetesting.h"
#include "interactor/lineregistration.h"
#include "webapi/webapitestsupport.h"

#include "activationviewmodel.h"
#include "applicationviewmodel.h"
#include "contactsmodel_ref_union.h"
#include "databasethreadservice.h"
#include "firstlaunchviewmodel.h"
#include "interactorowner.h"
#include "mainviewmodel.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

using ViewModel::Activation;
using ViewModel::Application;

namespace {
constexpr int kTimeoutMs = 20000;
const QString kLogin = QStringLiteral("admin@demo.zel.test");
const QString kPassword = QStringLiteral("Demo-admin-1");
} // namespace

class tst_DemoSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoAccountSignsInAndTheLineRegisters();

private:
    QTemporaryDir m_folder;
    DemoNetworkProcess m_network;
    Platform::FakeNetworkPath m_networkPath;
    std::unique_ptr<ViewModel::FirstLaunch> m_firstLaunch;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<Activation> m_activation;
};

void tst_DemoSignIn::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(m_folder.isValid());
    QVERIFY2(m_network.start(m_folder.path()), qPrintable(m_network.errorText()));
    // The file run.sh names with --dpasf, where the program also looks without it.
    QVERIFY(QFile::copy(m_network.settingsFile(), QDir::home().filePath(QStringLiteral("zelbusiness.ini"))));

    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    Platform::NetworkAccessibility::setImplFactory(m_networkPath.factory());
    m_networkPath.setState(Platform::NetworkAccessibilityBits::Wired);
}

void tst_DemoSignIn::cleanupTestCase()
{
    m_activation.reset();
    m_application.reset();
    m_firstLaunch.reset();
    if (Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
    QVERIFY(m_network.stop());
}

void tst_DemoSignIn::demoAccountSignsInAndTheLineRegisters()
{
    m_firstLaunch = std::make_unique<ViewModel::FirstLaunch>();
    m_application = std::make_unique<Application>();
    connect(m_application.get(), &Application::stateChanged, this, [this](Application::State state) {
        // What the window does with a first launch.
        if (state == Application::StateFirstLaunch)
            m_firstLaunch->proceedToLogin();
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_application->state(), Application::StateNeedActivation, kTimeoutMs);
    // The back end has started once the stored tab choice is read; the
    // first-launch turn, taken as a person would, is then over.
    QTRY_COMPARE_WITH_TIMEOUT(m_application->mainTabIdx(), 3, kTimeoutMs);
    m_activation = std::make_unique<Activation>();
    QTRY_COMPARE_WITH_TIMEOUT(m_activation->state(), Activation::StateCredentialsInput, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_activation->model(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_application->state(), Application::StateNeedActivation, kTimeoutMs);

    QList<Application::State> windowStates;
    connect(m_application.get(), &Application::stateChanged, this,
            [&windowStates](Application::State state) { windowStates.append(state); });

    m_activation->activate(kLogin, kPassword);

    QTRY_COMPARE_WITH_TIMEOUT(m_activation->state(), Activation::StateLogged, kTimeoutMs);
    // The window turns to the main view. (A check for saved accounts that the
    // first sign-in starts may still turn it back afterwards: a race of the
    // window's view model, not of the network.)
    QTRY_VERIFY_WITH_TIMEOUT(windowStates.contains(Application::StateActivated), kTimeoutMs);
    QVERIFY(LineRegistration::waitForRegisteredLine());
    ViewModel::Main main;
    QTRY_COMPARE_WITH_TIMEOUT(main.accountConnectionState(), ConnectionStates::Connected, kTimeoutMs);

    // The company list holds the company's twenty workplaces, names and positions as the data file gives
    // them.
    ContactsModel_ref_union *company = nullptr;
    QVERIFY(ActionQueueTesting::onFacade(
        [&company](Interactor::Interactor &facade) { company = &facade.contactsModel(); }));
    const auto workplaceNamed = [company](const QString &name) {
        for (int row = 0; row < company->rowCount(); ++row) {
            const QModelIndex index = company->index(row, 0);
            if (index.data(ContactsModel_ref::ContactNameRole).toString() == name)
                return index;
        }
        return QModelIndex();
    };
    QTRY_VERIFY_WITH_TIMEOUT(workplaceNamed(QStringLiteral("Oksana Frolova")).isValid(), kTimeoutMs);
    QCOMPARE(
        workplaceNamed(QStringLiteral("Ivan Orlov")).data(ContactsModel_ref::ContactPositionRole).toString(),
        QStringLiteral("Sales manager"));

    // Every method the program has called so far has its demo answer (the
    // stand-in logs those it has none for).
    QTRY_VERIFY_WITH_TIMEOUT(m_network.calledMethods().contains(QStringLiteral("getWorkplaceList")),
                             kTimeoutMs);
    QVERIFY2(!m_network.standInLog().contains("does not play"), m_network.standInLog().constData());
}

QTEST_MAIN(tst_DemoSignIn)
#include "tst_demosignin.moc"
