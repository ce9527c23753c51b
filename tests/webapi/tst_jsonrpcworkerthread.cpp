// The client as the program runs it: API object, keeper, senders and the
// shared network access manager on a worker thread, reachability changed from
// another thread.
#include "accountrequests.h"
#include "jsonrpcapi.h"
#include "send.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
// Upper bound in milliseconds for each wait on the worker's signals below; a wait that runs out
// fails the test.
constexpr int kCallTimeoutMs = 10000;

// Lives on the worker thread; reports to the test through queued signals.
class Worker : public QObject
{
    Q_OBJECT

public:
    // Must run on the worker thread, which is why the test invokes it queued after moveToThread:
    // the API object is parented to the worker, so it and whatever it creates take that thread's
    // affinity.
    void start()
    {
        m_api = new ::JsonRpcApi::v2::JsonRpcApi(this);
        // The policy is read, changed and written back whole, so only networkWaitReportMs differs
        // from the API's defaults; a short 100 ms report lets the not-accessible report come well
        // inside the test's waits.
        auto policy = m_api->resendPolicy();
        policy.networkWaitReportMs = 100;
        m_api->setResendPolicy(policy);
        // The credentials callback always answers the same fixed user and password; QPointer turns
        // null if the keeper is destroyed.
        const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(
            m_api, [] { return std::make_tuple(QStringLiteral("u"), QStringLiteral("p"), false); }, false);
        // tokenActive is emitted before send, and the test's direct connection sets the path to
        // None during that emit, so the account info call starts with the network already down.
        connect(keeper, &Token::Keeper::tokenActive, this, [this] {
            Q_EMIT tokenActive();
            const QPointer<GetAccountInfoReply> reply =
                send<GetAccountInfo>(m_api, TransferTimeout {GetAccountInfo::kTransferTimeoutMs});
            // Relayed as waiting(), which the test expects exactly once while the path is None.
            connect(reply, &ReplyBase::networkNotAccessible, this, &Worker::waiting);
            connect(reply, &GetAccountInfoReply::finished, this,
                    [this](::JsonRpcApi::KovAccountInfoPtr_t info) {
                        // The delivering thread goes along so the test can check that finished
                        // reached the worker on the worker thread.
                        Q_EMIT accountInfo(info, QThread::currentThread());
                    });
        });
    }

Q_SIGNALS:
    void tokenActive();
    void waiting();
    void accountInfo(::JsonRpcApi::KovAccountInfoPtr_t info, QThread *thread);

private:
    ::JsonRpcApi::v2::JsonRpcApi *m_api = nullptr;
};
} // namespace

class tst_JsonRpcWorkerThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callOnTheWorkerThread();
};

void tst_JsonRpcWorkerThread::callOnTheWorkerThread()
{
    // The fake path starts wired, and its factory is installed before start creates any API
    // object.
    Platform::FakeNetworkPath path(Platform::NetworkAccessibilityBits::Wired);
    Platform::NetworkAccessibility::setImplFactory(path.factory());
    QTemporaryDir work;
    StandInProcess standIn;
    const QJsonObject scenario {
        {QStringLiteral("methods"),
         QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T"))},
                      {QStringLiteral("getAccountInfo"),
                       result({{QStringLiteral("accountInfo"),
                                QJsonObject {{QStringLiteral("workplace_id"), 77},
                                             {QStringLiteral("name"), QStringLiteral("W")}}}})}}}};
    // errorText puts the reason for a failed start into the test log.
    QVERIFY2(standIn.start(scenario, work.path()), qPrintable(standIn.errorText()));
    QVERIFY(writeDebugSettings(standIn.baseUrl()));

    QThread thread;
    auto *worker = new Worker;
    worker->moveToThread(&thread);
    // deleteLater on finished destroys the worker, and the API it parents, after the thread's
    // event loop has quit.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy active(worker, &Worker::tokenActive);
    QSignalSpy waiting(worker, &Worker::waiting);
    QSignalSpy info(worker, &Worker::accountInfo);

    // The account info call starts when the token is active; hold the network
    // back from here, the test's thread, the way the system's monitor would.
    connect(
        worker, &Worker::tokenActive, this,
        [&path] { path.setState(Platform::NetworkAccessibilityBits::None); }, Qt::DirectConnection);
    thread.start();
    // Ends the thread on every way out, a failed check included.
    const auto stopThread = qScopeGuard([&thread] {
        thread.quit();
        thread.wait();
    });
    // Queued, so start runs inside the worker thread's event loop instead of on the test thread.
    QMetaObject::invokeMethod(worker, &Worker::start, Qt::QueuedConnection);
    QVERIFY(active.wait(kCallTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(waiting.size(), 1, kCallTimeoutMs);
    // While the reply reports waiting, nothing has been posted for getAccountInfo: the call is
    // held, not failed.
    QCOMPARE(standIn.bodiesOf(QStringLiteral("getAccountInfo")).size(), 0);

    // Restoring the path lets the held call go out and finish.
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, kCallTimeoutMs);
    // The first emission's arguments in order: the info pointer, then the thread.
    const auto record = info.at(0).at(0).value<::JsonRpcApi::KovAccountInfoPtr_t>();
    QVERIFY(record);
    QCOMPARE(record->workplaceId, QStringLiteral("77"));
    QCOMPARE(info.at(0).at(1).value<QThread *>(), &thread);
}

// Runs the test with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(tst_JsonRpcWorkerThread)
#include "tst_jsonrpcworkerthread.moc"
