// The Measurement Protocol client against the collection endpoint played by
// the stand-in over HTTPS: the parameters of each hit, the ids it keeps, and
// its queue under a slow, failing and dropped endpoint. The test program has
// no screen (no GUI application); a child runs with one.
#include "childscenario.h"
#include "collectendpoint.h"
#include "ganalytics.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Bound for each wait on hits at the endpoint.
constexpr int kHitTimeoutMs = 15000;
// Given to every client and expected back unchanged in tid.
const QString kTrackingId = QStringLiteral("UA-12345678-1");
// A lower-case hexadecimal UUID in braces, the form QUuid::toString gives by default.
const QRegularExpression
    kBracedUuid(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));

// The INI file under user scope named after the organization and application; the client id is
// expected to be stored here.
QSettings iniSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// The fields of a hit without the standard ones and the queue time.
QStringList ownFields(const CollectEndpoint::Hit &hit)
{
    // Raw "key=value" strings in the order the hit carried them.
    QStringList fields = hit.fields;
    const QStringList standard {u"v"_qs,  u"tid"_qs, u"cid"_qs, u"uid"_qs, u"t"_qs,
                                u"ul"_qs, u"vp"_qs,  u"sr"_qs,  u"qt"_qs};
    // The key is the text before the first '='; a bare key such as "vp" has no '=' and is its own
    // key, and "el=C++ & co = fine" gives "el".
    fields.removeIf(
        [&standard](const QString &field) { return standard.contains(field.section(u'=', 0, 0)); });
    return fields;
}

// The actions of the hits in arrival order, repeated attempts folded into one.
QStringList deliveredActions(const QList<CollectEndpoint::Hit> &hits)
{
    // Only adjacent repeats are folded: actions hit-0, hit-0, hit-1 give hit-0, hit-1, so tests
    // give each hit its own action.
    QStringList actions;
    for (const CollectEndpoint::Hit &hit : hits) {
        const QString action = hit.value(u"ea"_qs);
        if (actions.isEmpty() || actions.constLast() != action)
            actions << action;
    }
    return actions;
}

using Answers = QJsonArray;
QJsonObject ok()
{
    return {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QString()}};
}
QJsonObject status(int code)
{
    return {{QStringLiteral("status"), code}, {QStringLiteral("body"), QString()}};
}
// A successful answer with status 204, sent after the given delay.
QJsonObject slow(int ms)
{
    return {{QStringLiteral("delayMs"), ms},
            {QStringLiteral("status"), 204},
            {QStringLiteral("body"), QString()}};
}
// Asks the endpoint to drop the request without any reply.
QJsonObject dropped()
{
    return {{QStringLiteral("drop"), true}};
}

} // namespace

class tst_GAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void hitParameters_data();
    void hitParameters();
    void standardParametersAndUserAgent();
    void clientIdIsKeptPerInstallation();
    void userIdOnlyWhenStored();
    void connectionKeptWhileHitsWait();
    void troubledEndpointLosesNothing_data();
    void troubledEndpointLosesNothing();
    void persistedQueueRestoresUpToTheFirstGap();
    void hitsOlderThanFourHoursAreDropped();
    void propertiesAnnounceOnlyChanges();
    void screenResolutionWithAScreen();

private:
    // Sends the queued hits now and waits for count hits at the endpoint.
    QList<CollectEndpoint::Hit> drain(GAnalytics &client, int count);

    CollectEndpoint m_endpoint;
};

void tst_GAnalytics::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QCoreApplication::setOrganizationName(u"ZelTest"_qs);
    QCoreApplication::setApplicationName(u"zelphone"_qs);
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    QString error;
    QVERIFY2(m_endpoint.start(&error), qPrintable(error));
    // Every client posts to this url, so each hit in the tests travels over HTTPS.
    QCOMPARE(m_endpoint.url().scheme(), u"https"_qs);
}

void tst_GAnalytics::init()
{
    QString error;
    QVERIFY2(m_endpoint.answer({ok()}, &error), qPrintable(error));
}

// The count is the total at the endpoint since init, so a second client in the same test waits for
// 2; the wait also needs isSending false, so the queue is empty and not just the count reached.
QList<CollectEndpoint::Hit> tst_GAnalytics::drain(GAnalytics &client, int count)
{
    client.startSending();
    QList<CollectEndpoint::Hit> hits;
    const bool arrived = QTest::qWaitFor(
        [&] {
            hits = m_endpoint.hits();
            return hits.size() >= count && !client.isSending();
        },
        kHitTimeoutMs);
    // On timeout the hits so far are still returned, so the caller's size comparison reports the
    // shortfall.
    if (!arrived)
        qWarning() << "hits so far:" << hits.size();
    return hits;
}

void tst_GAnalytics::hitParameters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields");
    // an and av come from the application name and version set in initTestCase.
    const QString an = u"an=zelphone"_qs;
    const QString av = u"av=5.24.0.1"_qs;
    QTest::newRow("event with label and value")
        << u"event"_qs
        << QStringList {an, av, u"ec=Call"_qs, u"ea=Ended"_qs, u"el=C++ & co = fine"_qs, u"ev=42"_qs};
    QTest::newRow("event without label and value")
        << u"bare event"_qs << QStringList {an, av, u"ec=Call"_qs, u"ea=Ended"_qs};
    // An empty label is left out, but a value of 0 is still sent.
    QTest::newRow("event valued 0") << u"zero event"_qs
                                    << QStringList {an, av, u"ec=Call"_qs, u"ea=Ended"_qs, u"ev=0"_qs};
    QTest::newRow("event with custom values")
        << u"custom event"_qs
        << QStringList {an, av, u"ec=Payment"_qs, u"ea=init"_qs, u"a=1"_qs, u"personal_account=PA 7"_qs};
    QTest::newRow("session start") << u"session start"_qs
                                   << QStringList {an, av, u"ec=Session"_qs, u"ea=Start"_qs, u"sc=start"_qs};
    QTest::newRow("session end") << u"session end"_qs
                                 << QStringList {an, av, u"ec=Session"_qs, u"ea=End"_qs, u"sc=end"_qs};
    // For screen views cd comes before an and av, and custom fields follow them.
    QTest::newRow("screen view") << u"screen"_qs << QStringList {u"cd=Main"_qs, an, av, u"x=y"_qs};
    QTest::newRow("app view") << u"app view"_qs << QStringList {u"cd=Main"_qs, an, av};
    // sendException with only a description is expected as fatal, exf=1.
    QTest::newRow("exception, fatal by default")
        << u"exception"_qs << QStringList {an, av, u"exd=Oops"_qs, u"exf=1"_qs};
    QTest::newRow("exception, not fatal")
        << u"mild exception"_qs << QStringList {an, av, u"exd=Oops"_qs, u"exf=0"_qs};
}

void tst_GAnalytics::hitParameters()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    GAnalytics client(kTrackingId, m_endpoint.url());
    // Every kind is an event hit except screen views and exceptions, set in the branches below.
    QString type = u"event"_qs;
    if (kind == u"event"_qs)
        client.sendEvent(u"Call"_qs, u"Ended"_qs, u"C++ & co = fine"_qs, 42);
    else if (kind == u"bare event"_qs)
        client.sendEvent(u"Call"_qs, u"Ended"_qs);
    else if (kind == u"zero event"_qs)
        client.sendEvent(u"Call"_qs, u"Ended"_qs, QString(), 0);
    else if (kind == u"custom event"_qs)
        client.sendEvent(u"Payment"_qs, u"init"_qs, QString(), QVariant(),
                         {{u"personal_account"_qs, u"PA 7"_qs}, {u"a"_qs, 1}});
    else if (kind == u"session start"_qs)
        client.startSession();
    else if (kind == u"session end"_qs)
        client.endSession();
    else if (kind == u"screen"_qs || kind == u"app view"_qs) {
        type = u"screenview"_qs;
        if (kind == u"screen"_qs)
            client.sendScreenView(u"Main"_qs, {{u"x"_qs, u"y"_qs}});
        else
            client.sendAppView(u"Main"_qs);
    } else {
        type = u"exception"_qs;
        if (kind == u"exception"_qs)
            client.sendException(u"Oops"_qs);
        else
            client.sendException(u"Oops"_qs, false);
    }
    const QList<CollectEndpoint::Hit> hits = drain(client, 1);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.constFirst().value(u"t"_qs), type);
    // Order-sensitive comparison of everything beyond the standard fields and qt.
    QCOMPARE(ownFields(hits.constFirst()), fields);
}

void tst_GAnalytics::standardParametersAndUserAgent()
{
    GAnalytics client(kTrackingId, m_endpoint.url());
    client.sendEvent(u"Call"_qs, u"Ended"_qs);
    // Set between the two events: the first hit, queued before, still goes with a bare vp though
    // it is posted after, so parameters are fixed when a hit is queued.
    client.setViewportSize(u"1024x768"_qs);
    client.sendEvent(u"Call"_qs, u"Ended again"_qs);
    const QList<CollectEndpoint::Hit> hits = drain(client, 2);
    QCOMPARE(hits.size(), 2);

    const CollectEndpoint::Hit &first = hits.constFirst();
    // Exact order of keys; no uid, since none is stored in this test.
    QCOMPARE(first.keys(),
             (QStringList {u"v"_qs, u"tid"_qs, u"cid"_qs, u"t"_qs, u"ul"_qs, u"vp"_qs, u"sr"_qs, u"an"_qs,
                           u"av"_qs, u"ec"_qs, u"ea"_qs, u"qt"_qs}));
    QCOMPARE(first.fields.at(0), u"v=1"_qs);
    QCOMPARE(first.value(u"tid"_qs), kTrackingId);
    QVERIFY(kBracedUuid.match(first.value(u"cid"_qs)).hasMatch());
    // The locale name lower-cased with '_' turned into '-', so en_US is expected as en-us.
    QCOMPARE(first.value(u"ul"_qs), QLocale::system().name().toLower().replace(u'_', u'-'));
    // Unknown values go as bare keys: the viewport until it is set, and the
    // screen in a program without one.
    QVERIFY(first.fields.contains(u"vp"_qs));
    QVERIFY(first.fields.contains(u"sr"_qs));
    QCOMPARE(hits.at(1).value(u"vp"_qs), u"1024x768"_qs);
    bool numeric = false;
    // qt must parse as a non-negative integer.
    QVERIFY(first.value(u"qt"_qs).toLongLong(&numeric) >= 0 && numeric);

    // The running Qt, not the one the program was once built with.
    const QString userAgent =
        QStringLiteral("zelphone/5.24.0.1 (%1; %2) GAnalytics/1.0 (Qt/%3)")
            .arg(QSysInfo::prettyProductName(), QLocale::system().name(), QString::fromLatin1(qVersion()));
    // The platform part keeps the locale name as QLocale gives it, underscore and all, unlike ul.
    QCOMPARE(first.headers.value(u"user-agent"_qs).toString(), userAgent);
    QCOMPARE(first.headers.value(u"content-type"_qs).toString(), u"application/x-www-form-urlencoded"_qs);
}

void tst_GAnalytics::clientIdIsKeptPerInstallation()
{
    // Removed so that the first client has to make a new id and store it.
    iniSettings().remove(u"GAnalytics-cid"_qs);
    QString firstId;
    {
        GAnalytics client(kTrackingId, m_endpoint.url());
        client.sendEvent(u"Call"_qs, u"Ended"_qs);
        const QList<CollectEndpoint::Hit> hits = drain(client, 1);
        QCOMPARE(hits.size(), 1);
        firstId = hits.constFirst().value(u"cid"_qs);
    }
    QVERIFY(kBracedUuid.match(firstId).hasMatch());
    // The id is found in the INI file once the first client is gone.
    QCOMPARE(iniSettings().value(u"GAnalytics-cid"_qs).toString(), firstId);

    GAnalytics nextRun(kTrackingId, m_endpoint.url());
    nextRun.sendEvent(u"Call"_qs, u"Ended"_qs);
    // Two, because the first client's hit is still counted at the endpoint.
    const QList<CollectEndpoint::Hit> hits = drain(nextRun, 2);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(1).value(u"cid"_qs), firstId);
}

void tst_GAnalytics::userIdOnlyWhenStored()
{
    {
        GAnalytics client(kTrackingId, m_endpoint.url());
        client.sendEvent(u"Call"_qs, u"Ended"_qs);
        QCOMPARE(drain(client, 1).size(), 1);
    }
    // The user id is stored in the native-format settings, not in the INI file that holds the
    // client id.
    QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .setValue(u"GAnalytics-uid"_qs, u"U-1"_qs);
    GAnalytics client(kTrackingId, m_endpoint.url());
    client.sendEvent(u"Call"_qs, u"Ended"_qs);
    const QList<CollectEndpoint::Hit> hits = drain(client, 2);
    QCOMPARE(hits.size(), 2);
    QVERIFY(!hits.at(0).keys().contains(u"uid"_qs));
    // When present, uid comes right after cid and before t.
    QCOMPARE(hits.at(1).keys().mid(0, 5), (QStringList {u"v"_qs, u"tid"_qs, u"cid"_qs, u"uid"_qs, u"t"_qs}));
    QCOMPARE(hits.at(1).value(u"uid"_qs), u"U-1"_qs);
    // Removed so that tests run later do not carry a user id.
    QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .remove(u"GAnalytics-uid"_qs);
}

void tst_GAnalytics::connectionKeptWhileHitsWait()
{
    GAnalytics client(kTrackingId, m_endpoint.url());
    QSignalSpy sending(&client, &GAnalytics::isSendingChanged);
    for (int i = 0; i < 3; ++i)
        client.sendEvent(u"Call"_qs, QStringLiteral("hit-%1").arg(i));
    const QList<CollectEndpoint::Hit> hits = drain(client, 3);
    QCOMPARE(hits.size(), 3);
    QStringList connection;
    for (const CollectEndpoint::Hit &hit : hits)
        connection << hit.headers.value(u"connection"_qs).toString().toLower();
    // keep-alive while more hits wait behind the current one, close on the last of the queue.
    QCOMPARE(connection, (QStringList {u"keep-alive"_qs, u"keep-alive"_qs, u"close"_qs}));
    // One sending stretch for the whole queue.
    QCOMPARE(sending.size(), 2);
    QCOMPARE(sending.at(0).at(0).toBool(), true);
    QCOMPARE(sending.at(1).at(0).toBool(), false);
}

void tst_GAnalytics::troubledEndpointLosesNothing_data()
{
    // failedAttempts counts the requests that fail and must be posted again.
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("failedAttempts");
    QTest::newRow("slow") << Answers {slow(150)} << 0;
    QTest::newRow("failing") << Answers {status(500), status(404), status(503), ok()} << 3;
    QTest::newRow("dropped") << Answers {dropped(), dropped(), ok()} << 2;
    // The counts assume the last answer is reused once the list runs out: six hits take 500, 502
    // and the drop as their three failures and then meet only the slow 204, so 6 + 3 = 9 requests
    // reach the endpoint.
    QTest::newRow("slow, failing and dropped in turn")
        << Answers {slow(100), status(500), slow(100), dropped(), status(502), slow(100)} << 3;
}

void tst_GAnalytics::troubledEndpointLosesNothing()
{
    QFETCH(Answers, answers);
    QFETCH(int, failedAttempts);
    QString error;
    QVERIFY2(m_endpoint.answer(answers, &error), qPrintable(error));

    GAnalytics client(kTrackingId, m_endpoint.url());
    // Short interval, so retries and later hits are posted quickly.
    client.setSendInterval(50);
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        expected << QStringLiteral("hit-%1").arg(i);
        client.sendEvent(u"Call"_qs, expected.constLast());
    }
    client.startSending();
    // More hits while the first are under way go behind them.
    QTRY_VERIFY_WITH_TIMEOUT(!m_endpoint.hits().isEmpty(), kHitTimeoutMs);
    for (int i = 3; i < 6; ++i) {
        expected << QStringLiteral("hit-%1").arg(i);
        client.sendEvent(u"Call"_qs, expected.constLast());
    }
    const QList<CollectEndpoint::Hit> hits = drain(client, int(expected.size()) + failedAttempts);

    QCOMPARE(hits.size(), expected.size() + failedAttempts);
    // Each action appears once after folding and in the order queued, so retries neither reorder
    // nor duplicate delivered hits.
    QCOMPARE(deliveredActions(hits), expected);
    for (const CollectEndpoint::Hit &hit : hits)
        QCOMPARE(hit.inFlight, 0);
    // A hit answered with success is not posted again.
    // A fixed wait: proves that a delivered hit is not posted again.
    QTest::qWait(300);
    QCOMPARE(m_endpoint.hits().size(), hits.size());
}

void tst_GAnalytics::persistedQueueRestoresUpToTheFirstGap()
{
    // '+', '&', '=' and '%' must survive the save and restore of the queue.
    const QString label = u"a+b & c=d%"_qs;
    QByteArray stored;
    {
        // Nothing is posted: the first tick is far away.
        GAnalytics client(kTrackingId, m_endpoint.url());
        client.sendEvent(u"Call"_qs, u"first"_qs, label, 3);
        client.sendScreenView(u"Main"_qs);
        QDataStream out(&stored, QIODevice::WriteOnly);
        // The queue is written as a list of strings, one text and one timestamp per hit, so two
        // hits give 4 entries.
        out << client;
    }
    QList<QString> texts;
    {
        QDataStream in(stored);
        in >> texts;
    }
    QCOMPARE(texts.size(), 4);

    // A list with a gap: what follows the gap is not read.
    const QString now = QDateTime::currentDateTime().toString(u"yyyy,MM,dd-hh:mm::ss:zzz"_qs);
    QList<QString> withGap = texts;
    // An empty string opens the gap; the well-formed pair after it and the lone "odd" text must
    // not be restored.
    withGap << QString() << now << u"v=1&t=event&ea=after-gap"_qs << now << u"v=1&t=event&ea=odd"_qs;
    QByteArray gapped;
    {
        QDataStream out(&gapped, QIODevice::WriteOnly);
        out << withGap;
    }

    GAnalytics restored(kTrackingId, m_endpoint.url());
    QDataStream in(gapped);
    in >> restored;
    const QList<CollectEndpoint::Hit> hits = drain(restored, 2);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).value(u"ea"_qs), u"first"_qs);
    QCOMPARE(hits.at(0).value(u"el"_qs), label);
    QCOMPARE(hits.at(0).value(u"ev"_qs), u"3"_qs);
    QCOMPARE(hits.at(1).value(u"cd"_qs), u"Main"_qs);
    // A fixed wait: proves that no further hit is posted.
    QTest::qWait(200);
    // Only the two hits before the gap were posted.
    QCOMPARE(m_endpoint.hits().size(), 2);
}

void tst_GAnalytics::hitsOlderThanFourHoursAreDropped()
{
    const QString format = u"yyyy,MM,dd-hh:mm::ss:zzz"_qs;
    const QDateTime now = QDateTime::currentDateTime();
    // Four hours are 14,400,000 ms.
    constexpr qint64 fourHoursMs = 4 * 60 * 60 * 1000;
    const QList<QString> queue {
        u"v=1&t=event&ea=stale"_qs,        now.addMSecs(-fourHoursMs - 10000).toString(format),
        u"v=1&t=event&ea=nearly-stale"_qs, now.addMSecs(-fourHoursMs + 60000).toString(format),
        u"v=1&t=event&ea=fresh"_qs,        now.toString(format),
    };
    QByteArray stored;
    {
        QDataStream out(&stored, QIODevice::WriteOnly);
        out << queue;
    }
    GAnalytics client(kTrackingId, m_endpoint.url());
    QDataStream in(stored);
    in >> client;
    const QList<CollectEndpoint::Hit> hits = drain(client, 2);
    QCOMPARE(deliveredActions(hits), (QStringList {u"nearly-stale"_qs, u"fresh"_qs}));
    // The queue time counts from the first queuing, not from the restore.
    const qint64 queueTime = hits.constFirst().value(u"qt"_qs).toLongLong();
    // nearly-stale was queued 14,340,000 ms ago, so qt must be at least that and at most the
    // four-hour limit.
    QVERIFY2(queueTime >= fourHoursMs - 60000 && queueTime <= fourHoursMs,
             qPrintable(QString::number(queueTime)));
}

void tst_GAnalytics::propertiesAnnounceOnlyChanges()
{
    GAnalytics client(kTrackingId, m_endpoint.url());
    // Defaults: a 30000 ms interval, Error level, and no viewport until one is set.
    QCOMPARE(client.sendInterval(), 30000);
    QCOMPARE(client.logLevel(), GAnalytics::Error);
    QCOMPARE(client.trackingID(), kTrackingId);
    QVERIFY(client.viewportSize().isNull());
    QSignalSpy interval(&client, &GAnalytics::sendIntervalChanged);
    QSignalSpy tracking(&client, &GAnalytics::trackingIDChanged);
    // Setting the current values emits no change signal.
    client.setSendInterval(30000);
    client.setTrackingID(kTrackingId);
    QCOMPARE(interval.size(), 0);
    QCOMPARE(tracking.size(), 0);
    client.setSendInterval(10000);
    QCOMPARE(interval.size(), 1);
    // The signal carries the new value.
    QCOMPARE(interval.at(0).at(0).toInt(), 10000);
}

namespace {
// In the child: a GUI application with the offscreen screen; a client made in
// its thread tells the screen, one made in another thread does not look.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    // Exit codes tell the parent what went wrong: 3 unknown scenario, 4 no primary screen, 1 hits
    // not sent in time, 0 success.
    QGuiApplication app(argc, argv);
    if (scenario != QLatin1String("screen"))
        return 3;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 4;
    // The CA file comes from the parent, so the child accepts the endpoint's certificate.
    CollectEndpoint::trustCa(qEnvironmentVariable("ZEL_COLLECT_CA"));
    const QUrl url(qEnvironmentVariable("ZEL_COLLECT_URL"));
    GAnalytics client(kTrackingId, url);
    client.sendEvent(u"Call"_qs, u"gui thread"_qs);
    client.startSending();

    QThread worker;
    std::atomic<bool> workerDone {false};
    // QThread::started is emitted from the new thread, so with no context object the lambda runs
    // there and the client is made in the worker thread.
    QObject::connect(&worker, &QThread::started, [&worker, &workerDone, url] {
        // Runs in the worker thread; the client lives and dies there.
        auto *outside = new GAnalytics(kTrackingId, url);
        // Deleted through the worker's event loop once it finishes, in the thread it lives in.
        QObject::connect(&worker, &QThread::finished, outside, &QObject::deleteLater);
        // Atomic, since it is set in the worker thread and read in the main thread's wait.
        QObject::connect(outside, &GAnalytics::isSendingChanged, outside, [&workerDone](bool sending) {
            if (!sending)
                workerDone = true;
        });
        outside->sendEvent(u"Call"_qs, u"worker thread"_qs);
        outside->startSending();
    });
    worker.start();
    const bool done = QTest::qWaitFor([&] { return !client.isSending() && workerDone; }, kHitTimeoutMs);
    // Quit and wait before returning, so the worker's client is gone before the application
    // object.
    worker.quit();
    worker.wait();
    return done ? 0 : 1;
}
} // namespace

void tst_GAnalytics::screenResolutionWithAScreen()
{
    // The child posts to this endpoint; its hits are read once the child has exited.
    const ChildScenario::Result child =
        ChildScenario::run(u"screen"_qs, {},
                           {{u"ZEL_COLLECT_URL"_qs, m_endpoint.url().toString()},
                            {u"ZEL_COLLECT_CA"_qs, m_endpoint.caCertificateFile()}});
    QVERIFY2(child.finished && child.exitCode == 0, child.standardError.constData());
    const QList<CollectEndpoint::Hit> hits = m_endpoint.hits();
    QCOMPARE(hits.size(), 2);
    for (const CollectEndpoint::Hit &hit : hits) {
        // The GUI-thread hit needs sr as width x height with no leading zeros; the worker's hit
        // must still carry sr, though as the test file's opening comment says it does not look at
        // the screen.
        if (hit.value(u"ea"_qs) == u"gui thread"_qs)
            QVERIFY2(
                QRegularExpression(u"^[1-9][0-9]*x[1-9][0-9]*$"_qs).match(hit.value(u"sr"_qs)).hasMatch(),
                qPrintable(hit.fields.join(u'&')));
        else
            QVERIFY(hit.fields.contains(u"sr"_qs));
    }
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_GAnalytics, runScenario)
#include "tst_ganalytics.moc"
