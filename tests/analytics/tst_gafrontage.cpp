// The analytics front: its mirror of the client's properties, requests that
// cross to a client on a worker thread, and the usage-event funnel feeding it
// through to the collection endpoint (played by the stand-in over HTTPS).
#include "accountsmodel.h"
#include "collectendpoint.h"
#include "eventconstructor.h"
#include "gafrontage.h"
#include "productapplicationsettings.h"
#include "simpleeventdata.h"
#include "workerthreadcontroller.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Bound for each wait on hits at the endpoint; the QTRY macros keep polling the condition until it
// holds or this many milliseconds pass.
constexpr int kHitTimeoutMs = 15000;

// Records the thread of every message of the analytics client.
struct AnalyticsMessages
{
    // Guards the thread list, because the handler runs on whichever thread logs while seen() reads
    // it from the test thread.
    static inline QMutex mutex;
    // One entry per message tagged "[Analytics]", in logging order; the members are static because
    // a Qt message handler is a plain function pointer with no object behind it.
    static inline QList<QThread *> threads;
    // The handler that was in place before, so every message, tagged or not, is passed on and
    // normal output continues.
    static inline QtMessageHandler previous = nullptr;

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(u"[Analytics]"_qs)) {
            QMutexLocker locker(&mutex);
            threads << QThread::currentThread();
        }
        previous(type, context, message);
    }
    // Installing in the constructor and restoring in the destructor confines the capture to the
    // lifetime of one instance; the static list itself is not cleared.
    AnalyticsMessages() { previous = qInstallMessageHandler(&AnalyticsMessages::handler); }
    ~AnalyticsMessages() { qInstallMessageHandler(previous); }
    // Returns a copy taken under the lock, so the caller can iterate while a worker thread may
    // still be logging.
    QList<QThread *> seen() const
    {
        QMutexLocker locker(&mutex);
        return threads;
    }
};

} // namespace

class tst_GAFrontage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void mirrorsTheClientFromTheStart();
    void writesTravelToTheClientAndBack();
    void clientOnAWorkerThread();
    void usageEventsReachTheEndpoint();

private:
    // One endpoint for all test functions, started once in initTestCase; each front is built with
    // its url.
    CollectEndpoint m_endpoint;
};

// Organization and application names also choose the QSettings files that the client and the
// funnel read and write, so the isolated home keeps them apart from real settings.
void tst_GAFrontage::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QCoreApplication::setOrganizationName(u"ZelTest"_qs);
    QCoreApplication::setApplicationName(u"zelphone"_qs);
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    QString error;
    QVERIFY2(m_endpoint.start(&error), qPrintable(error));
}

// Runs before each test function: resets the endpoint's answer to a single 200 with an empty body,
// so a test starts from a succeeding endpoint.
void tst_GAFrontage::init()
{
    QString error;
    QVERIFY2(
        m_endpoint.answer(QJsonArray {QJsonObject {{u"status"_qs, 200}, {u"body"_qs, QString()}}}, &error),
        qPrintable(error));
}

void tst_GAFrontage::mirrorsTheClientFromTheStart()
{
    // The values are read straight after construction with no event loop turn, so the front must
    // hold them from the start; 5000 differs from the client's own default of 30000 checked in
    // tst_ganalytics.
    GAFrontage front(nullptr, m_endpoint.url(), nullptr);
    QCOMPARE(front.sendInterval(), 5000);
    QCOMPARE(front.logLevel(), GAProperties::Error);
    QCOMPARE(
        front.trackingID(),
        ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::GATrackId).toString());
    // Keeps the comparison above from passing with both sides empty.
    QVERIFY(!front.trackingID().isEmpty());
    QVERIFY(!front.isSending());
    QVERIFY(front.getProperties());
    // The properties object is owned by the front through QObject parenting.
    QCOMPARE(front.getProperties()->parent(), &front);

    // Through the meta-object as well, for a front made by type.
    QScopedPointer<QObject> made(GAFrontage::staticMetaObject.newInstance());
    QVERIFY(qobject_cast<GAFrontage *>(made.get()));
}

void tst_GAFrontage::writesTravelToTheClientAndBack()
{
    GAFrontage front(nullptr, m_endpoint.url(), nullptr);
    QSignalSpy interval(&front, &GANotifier::sendIntervalChanged);
    QSignalSpy language(&front, &GANotifier::languageChanged);

    // No change at the client, no report: once the language written after it
    // is back, the interval's request has long been applied.
    const QString systemLanguage = front.language();
    // setProperty returns true for a declared property; 5000 equals the value the front already
    // holds.
    QVERIFY(front.setProperty("sendInterval", 5000));
    QVERIFY(front.setProperty("language", u"xx-yy"_qs));
    // The write only sends a request: the getter keeps the old value until the client's answer
    // comes back through the event loop.
    QCOMPARE(front.language(), systemLanguage); // not yet applied
    QTRY_COMPARE(front.language(), u"xx-yy"_qs);
    QCOMPARE(language.size(), 1);
    // Writing the value the client already has brings back no change, so the interval spy stays at
    // 0 while the language spy counts 1.
    QCOMPARE(interval.size(), 0);

    QVERIFY(front.setProperty("sendInterval", 10000));
    QCOMPARE(front.sendInterval(), 5000);
    QTRY_COMPARE(front.sendInterval(), 10000);
    QCOMPARE(interval.size(), 1);

    // The enum must be wrapped with QVariant::fromValue for the property system to accept it.
    QVERIFY(front.setProperty("logLevel", QVariant::fromValue(GAProperties::None)));
    QTRY_COMPARE(front.logLevel(), GAProperties::None);
}

void tst_GAFrontage::clientOnAWorkerThread()
{
    // Made before the front so that every client message is captured.
    const AnalyticsMessages messages;
    WorkerThread::Controller controller(true);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    // The controller may already be running once constructed, so waiting on started alone could
    // time out.
    QVERIFY(controller.isRunning() || started.wait(5000));
    {
        GAFrontage front(&controller, m_endpoint.url(), nullptr);
        QList<QThread *> sendingThreads;
        QList<bool> sendingStates;
        // The lambda runs in the thread of this, the test object; the loop below expects each
        // report there, not in the worker thread.
        connect(&front, &GANotifier::isSendingChanged, this, [&] {
            sendingThreads << QThread::currentThread();
            sendingStates << front.isSending();
        });
        // These are signals of the front, emitted as requests that reach the client in the worker
        // thread.
        emit front.setLogLevel(GAProperties::Debug);
        for (int i = 0; i < 3; ++i)
            emit front.sendEvent(u"Call"_qs, QStringLiteral("hit-%1").arg(i));
        emit front.startSending();

        // Needs all three hits plus at least a rise and a fall of isSending, the last report being
        // false, so the queue is known to be empty.
        QTRY_VERIFY_WITH_TIMEOUT(m_endpoint.hits().size() == 3 && sendingStates.size() >= 2
                                     && !sendingStates.constLast(),
                                 kHitTimeoutMs);
        QCOMPARE(sendingStates.constFirst(), true);
        for (QThread *thread : std::as_const(sendingThreads))
            QCOMPARE(thread, QThread::currentThread());
        QList<QString> actions;
        const QList<CollectEndpoint::Hit> hits = m_endpoint.hits();
        for (const CollectEndpoint::Hit &hit : hits) {
            actions << hit.value(u"ea"_qs);
            QCOMPARE(hit.inFlight, 0);
        }
        // Hits arrive in the order the events were emitted.
        QCOMPARE(actions, (QList<QString> {u"hit-0"_qs, u"hit-1"_qs, u"hit-2"_qs}));
    }
    // The client answered in its own thread: its "Message sent" lines.
    const QList<QThread *> threads = messages.seen();
    // One tagged line per hit, each logged in the worker thread.
    QCOMPARE(threads.size(), 3);
    for (QThread *thread : threads)
        QCOMPARE(thread, controller.workerThread());
    controller.stop();
}

void tst_GAFrontage::usageEventsReachTheEndpoint()
{
    AccountsModel accounts;
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(u"alice@example.org"_qs);
    account->setPersonalAccount(u"PA-100"_qs);
    accounts.add(account);
    accounts.setCurrent(account);
    // Removes any stored "Event_0" entry from the same INI file, so the expected actions do not
    // depend on an earlier run.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
              QCoreApplication::applicationName())
        .remove(u"Event_0"_qs);

    WorkerThread::Controller controller(true);
    GAFrontage front(&controller, m_endpoint.url(), nullptr);
    // Here the funnel shares the front's thread; from the interactor's
    // worker thread the same connection is queued.
    EventConstructor funnel(nullptr, accounts);
    // Signal-to-signal connection: each event the funnel produces is re-emitted as the front's
    // sendEvent request.
    connect(&funnel, &EventConstructor::eventReady, &front, &GANotifier::sendEvent);

    // Expected to come out as ec "Authorization" with ea "Initiated unique", and the error as ea
    // "Fail" with the message as el.
    funnel.handle(SimpleEventData(SimpleEventData::AuthorizationChanged, {{u"state"_qs, 1}}));
    funnel.handle(
        SimpleEventData(SimpleEventData::AuthorizationError, {{u"message"_qs, u"Wrong password"_qs}}));
    emit front.startSending();
    QTRY_COMPARE_WITH_TIMEOUT(m_endpoint.hits().size(), 2, kHitTimeoutMs);

    const QList<CollectEndpoint::Hit> hits = m_endpoint.hits();
    QCOMPARE(m_endpoint.url().scheme(), u"https"_qs);
    QCOMPARE(hits.at(0).value(u"ec"_qs), u"Authorization"_qs);
    QCOMPARE(hits.at(0).value(u"ea"_qs), u"Initiated unique"_qs);
    QCOMPARE(hits.at(0).value(u"personal_account"_qs), u"PA-100"_qs);
    QCOMPARE(hits.at(1).value(u"ea"_qs), u"Fail"_qs);
    QCOMPARE(hits.at(1).value(u"el"_qs), u"Wrong password"_qs);
    // Nothing personal beyond the personal account: no login, no number.
    const QStringList allowed {u"v"_qs,  u"tid"_qs, u"cid"_qs, u"t"_qs,  u"ul"_qs,
                               u"vp"_qs, u"sr"_qs,  u"an"_qs,  u"av"_qs, u"ec"_qs,
                               u"ea"_qs, u"el"_qs,  u"ev"_qs,  u"qt"_qs, u"personal_account"_qs};
    for (const CollectEndpoint::Hit &hit : hits) {
        const QStringList keys = hit.keys();
        for (const QString &key : keys)
            QVERIFY2(allowed.contains(key), qPrintable(key));
        // Searches the whole raw body, not only the values, so the login cannot slip in under
        // another key.
        QVERIFY(!hit.fields.join(u'&').contains(u"alice"_qs));
    }
    controller.stop();
}

QTEST_GUILESS_MAIN(tst_GAFrontage)
#include "tst_gafrontage.moc"
