// The account controller in the product's threads: the controller, the web
// API client and the settings on a worker thread, the accounts list in the
// main thread, where its views are. Sign-in and sign-out cross between them
// only through the list's thread-safe operations and queued signals.
#include "accountcontrollertestsupport.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "jsonrpcapi.h"
#include "kovaccountcontroller.h"
#include "settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

using namespace AccountControllerTest;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;

class tst_AccountControllerThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void signInAndOutAcrossThreads();

private:
    // Runs call on the worker thread and waits for it. Only while the worker
    // is idle: a worker waiting for the list in this thread would never answer.
    template<typename Call> void onWorker(Call call)
    {
        QMetaObject::invokeMethod(m_workerContext, std::move(call), Qt::BlockingQueuedConnection);
    }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    QThread m_worker;
    QObject *m_workerContext = nullptr;
    AccountsModel m_accounts;
    JsonRpcApi::v2::JsonRpcApi *m_api = nullptr;
    KovAccountController *m_controller = nullptr;
};

void tst_AccountControllerThreads::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start(signInScenario(), m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));

    m_workerContext = new QObject;
    m_workerContext->moveToThread(&m_worker);
    connect(&m_worker, &QThread::finished, m_workerContext, &QObject::deleteLater);
    m_worker.start();
    onWorker([this] {
        // The settings belong to the thread that uses them first.
        Settings::instance();
        m_api = new JsonRpcApi::v2::JsonRpcApi;
        m_controller = new KovAccountController(m_accounts, *m_api);
    });
    QVERIFY(QTest::qWaitFor(
        [this] {
            bool loaded = false;
            onWorker([&loaded] { loaded = Settings::instance().loadState() == Settings::Loaded; });
            return loaded;
        },
        kTimeoutMs));
}

void tst_AccountControllerThreads::cleanupTestCase()
{
    if (m_worker.isRunning()) {
        onWorker([this] {
            delete m_controller;
            delete m_api;
        });
        m_worker.quit();
        m_worker.wait();
    }
    DatabaseThreadService::release();
}

void tst_AccountControllerThreads::signInAndOutAcrossThreads()
{
    // Gathered in this thread through queued connections.
    QList<AccountController::AuthorizationState> states;
    std::optional<QString> identity;
    bool infoUpdated = false;
    connect(m_controller, &AccountController::authorizationStateChanged, this,
            [&states](AccountController::AuthorizationState state) { states.append(state); });
    connect(m_controller, &AccountController::sipCredentials, this,
            [&identity](const QString &uri) { identity = uri; });
    connect(m_controller, &AccountController::accountInfoUpdated, this,
            [&infoUpdated] { infoUpdated = true; });

    QMetaObject::invokeMethod(m_controller,
                              [this] { m_controller->Authorize(kWebLogin, kWebPassword, false); });
    QTRY_VERIFY_WITH_TIMEOUT(identity.has_value() && infoUpdated, kTimeoutMs);
    QCOMPARE(*identity, u"sip:1001@sip.example.test"_qs);
    QCOMPARE(states, QList({AccountController::AuthorizingState, AccountController::AuthorizedState}));

    const AccountPtr_t current = m_accounts.currentItemCopy();
    QVERIFY(current);
    QCOMPARE(current->login(), kWebLogin);
    QCOMPARE(current->kind(), Base::VERIFIED);
    QCOMPARE(current->workplaceId(), u"8589934593"_qs);

    QMetaObject::invokeMethod(m_controller, [this] { m_controller->Unauthorize(); });
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 3, kTimeoutMs);
    QCOMPARE(states.constLast(), AccountController::UnauthorizedState);
    QCOMPARE(m_accounts.currentIndex(), -1);
    QCOMPARE(m_accounts.rowCount(), 1);
    int lastAccountId = 0;
    onWorker([&lastAccountId] { lastAccountId = Settings::instance().getLastAccountId(); });
    QCOMPARE(lastAccountId, -1);
}

QTEST_GUILESS_MAIN(tst_AccountControllerThreads)
#include "tst_accountcontrollerthreads.moc"
