// The demo network as ./scripts/run.sh runs it: it comes up on loopback with
// a company that answers, goes without leaving a process or a port behind,
// refuses a data file with a fault before starting anything, and its
// colleagues' lines answer a signed-in line as the data file says.
#include "demonetworkprocess.h"
#include "siptestcore.h"
#include "testsoundcard.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A zombie counts as gone: whoever adopted an orphan may reap it late.
bool processExists(qint64 pid)
{
    // Reads the process's /proc stat line, which holds the pid, then the name in parentheses, then
    // a one-letter state; a missing entry means no such process.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The name may itself contain ')' or spaces, so the last ')' marks its end. The state letter
    // sits two characters after it, past one space: in "812 (a) b) Z 1" the slice is "Z".
    const qsizetype afterName = text.lastIndexOf(')');
    // A line with no ')' can't be parsed and is counted as a live process, so the callers' checks
    // fail rather than pass.
    return afterName < 0 || text.mid(afterName + 2, 1) != "Z";
}

// A port counts as free when a fresh socket can bind it on loopback, where the network listens.
// The socket closes on return, so a true answer leaves the port free again.
bool udpPortFree(int port)
{
    QUdpSocket socket;
    return socket.bind(QHostAddress::LocalHost, quint16(port));
}

// The TCP counterpart of udpPortFree: listening succeeds only on an unused loopback port, and the
// server closes on return.
bool tcpPortFree(int port)
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, quint16(port));
}

// A JSON-RPC call to the network's web API; the result member, or an empty object.
QJsonObject callApi(const QUrl &url, const QString &method, const QJsonObject &params)
{
    // Each call has its own manager, so every request is independent and nothing is shared between
    // tests.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A JSON-RPC 2.0 request with a fixed id of 1. Only one request is in flight per call, so the
    // id never has to tell answers apart.
    const QJsonObject body {{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                            {QStringLiteral("id"), 1},
                            {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson());
    // Blocks in a nested loop until the reply finishes or 10 s pass, whichever comes first; either
    // one quits the loop.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // After a timeout, or with a body that is not a JSON object, this yields an empty object. The
    // caller then gets an empty result, and its checks on members fail instead of hanging.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    // An error answer has no "result" member, so it also comes back as an empty object.
    return answer.value(QStringLiteral("result")).toObject();
}

// Succeeds only when the file opened and every byte was written; a short write counts as failure.
bool writeJson(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The administrator's line in the demo data, as the program registers it.
constexpr char kOwnLogin[] = "74951230101";
// The password matching kOwnLogin; ownLine uses it unless a test passes another.
constexpr char kOwnPassword[] = "demo-sip-101";
// The limit for each QTRY wait below. The macros return as soon as their condition holds, so the
// full time is spent only when a check fails.
constexpr int kTimeoutMs = 15000;

// The expected result of calling a colleague; each row of colleaguesAnswerAsTheDataSays picks one
// branch of its switch with it.
enum class Outcome { Answered, Busy, RingsOn, CallsBack, NotFound };

} // namespace

// Registers Outcome as a metatype, which QTest needs to use it as a data column and with QFETCH.
Q_DECLARE_METATYPE(Outcome)

class tst_DemoNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsAnswersAndLeavesNothingBehind();
    void helpersEndWhenTheNetworkIsKilled();
    void faultyDataIsRefusedNamingFileAndFault_data();
    void faultyDataIsRefusedNamingFileAndFault();
    void linesRegisterOnlyWithTheirOwnPassword();
    void colleaguesAnswerAsTheDataSays_data();
    void colleaguesAnswerAsTheDataSays();
    void theNetworkRingsTheUsersOnSignal();
    void onlineColleaguesShowOnline();

private:
    // The administrator's line, registered at the shared network.
    std::unique_ptr<SipTestCore> ownLine(double listenedHz,
                                         const QString &password = QLatin1String(kOwnPassword));
    QString address(const QString &user) const
    {
        return QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(m_shared.sipPort());
    }

    // Members are destroyed in reverse order, so m_shared goes before both folders, and its
    // working folder outlives the network.
    QTemporaryDir m_sharedFolder;
    // Holds the altered copy of the demo data that the shared network is started with.
    QTemporaryDir m_sharedData;
    // The network that the tests without their own DemoNetworkProcess call and register at; it
    // runs from initTestCase to cleanupTestCase.
    DemoNetworkProcess m_shared;
};

void tst_DemoNetwork::initTestCase()
{
    // Without both temporary folders there is nowhere to start the network or to write its data,
    // so the run stops here.
    QVERIFY(m_sharedFolder.isValid());
    QVERIFY(m_sharedData.isValid());
    // The demo's company, its callback line refusing at once instead of
    // after two seconds of ringing, and calling back as soon as it has
    // refused instead of four seconds later, as a person at the demo hears it.
    QFile demo(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    // Reads the demo data shipped at ZEL_DEMO_DIR; the delay change below is made to a copy, and
    // the shipped file is never altered.
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QJsonObject company = QJsonDocument::fromJson(demo.readAll()).object();
    // An unreadable or non-object file parses to an empty object and fails here, before anything
    // is started.
    QVERIFY(company.contains(QStringLiteral("workplaces")));
    // insert replaces any demo_callback_ms already in the data, so both delays are zero whatever
    // the file says.
    company.insert(QStringLiteral("demo_callback_ms"),
                   QJsonObject {{QStringLiteral("ring"), 0}, {QStringLiteral("call_back"), 0}});
    const QString data = m_sharedData.filePath(QStringLiteral("company.json"));
    QFile quick(data);
    QVERIFY(quick.open(QIODevice::WriteOnly));
    QVERIFY(quick.write(QJsonDocument(company).toJson()) > 0);
    quick.close();
    // If starting fails, the network's own error text is shown with the failed check.
    QVERIFY2(m_shared.start(m_sharedFolder.path(), data), qPrintable(m_shared.errorText()));
}

void tst_DemoNetwork::cleanupTestCase()
{
    // A stop that fails, fails the cleanup and so the run.
    QVERIFY(m_shared.stop());
}

std::unique_ptr<SipTestCore> tst_DemoNetwork::ownLine(double listenedHz, const QString &password)
{
    // Each call builds a separate core, so two lines can register the same login at once, as the
    // ringing case needs. The 1000 matches the caller's own tone that the echo row expects to hear
    // back.
    auto line = std::make_unique<SipTestCore>(
        SipTestCore::Options {QLatin1String(kOwnLogin), 1000, listenedHz, false});
    // Registers over UDP at the shared network's SIP port, with the given password.
    line->addAccount(address(QLatin1String(kOwnLogin)),
                     QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(m_shared.sipPort()), true,
                     password);
    return line;
}

void tst_DemoNetwork::linesRegisterOnlyWithTheirOwnPassword()
{
    // Another workplace's password is no key to this line.
    const auto wrong = ownLine(440, QStringLiteral("demo-sip-103"));
    // A refused registration may show as a failed state or only as authentication challenges;
    // either one ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(wrong->registrationState() == LinphoneRegistrationFailed
                                 || wrong->authenticationRequests() > 0,
                             kTimeoutMs);
    // Whichever ended the wait, the line must not be registered.
    QVERIFY(wrong->registrationState() != LinphoneRegistrationOk);

    // The same login with its own password, in a fresh core, must register.
    const auto right = ownLine(440);
    QTRY_COMPARE_WITH_TIMEOUT(int(right->registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);
}

void tst_DemoNetwork::colleaguesAnswerAsTheDataSays_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<Outcome>("outcome");
    // What the caller should hear on an answered call: the colleague's tone,
    // or its own tone (1000 Hz) sent back.
    QTest::addColumn<double>("heardHz");

    // A colleague can be reached by extension or by full phone number; both rows expect the same
    // 440 Hz tone.
    QTest::newRow("tone, by extension") << "103" << Outcome::Answered << 440.0;
    QTest::newRow("tone, by phone number") << "+74951230103" << Outcome::Answered << 440.0;
    QTest::newRow("echo") << "104" << Outcome::Answered << 1000.0;
    // Rows with no audio to check carry 0 Hz.
    QTest::newRow("busy") << "105" << Outcome::Busy << 0.0;
    QTest::newRow("never answers") << "106" << Outcome::RingsOn << 0.0;
    QTest::newRow("calls back") << "107" << Outcome::CallsBack << 0.0;
    QTest::newRow("offline colleague") << "109" << Outcome::NotFound << 0.0;
}

void tst_DemoNetwork::colleaguesAnswerAsTheDataSays()
{
    QFETCH(QString, number);
    QFETCH(Outcome, outcome);
    QFETCH(double, heardHz);
    // A 0 Hz row listens for 440, which its branch never checks.
    const auto line = ownLine(heardHz > 0 ? heardHz : 440);
    QTRY_COMPARE_WITH_TIMEOUT(int(line->registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);

    // invite gives null when no call could be placed, which fails the test at once.
    LinphoneCall *call = line->invite(address(number));
    QVERIFY(call);
    // The last state a finished call shows depends on how far its release has come, so any of
    // these three counts as ended.
    const auto ended = [&line] {
        const LinphoneCallState state = line->lastCallState();
        return state == LinphoneCallStateEnd || state == LinphoneCallStateError
            || state == LinphoneCallStateReleased;
    };
    switch (outcome) {
    case Outcome::Answered:
        // Waits for media to flow, then clears the counters, so only sound received after the
        // streams run counts.
        QTRY_COMPARE_WITH_TIMEOUT(int(line->lastCallState()), int(LinphoneCallStateStreamsRunning),
                                  kTimeoutMs);
        line->soundCard()->resetReception();
        // Needs more than 8000 received samples, with over half of them in the expected tone.
        QTRY_VERIFY_WITH_TIMEOUT(line->soundCard()->reception().samples > 8000
                                     && line->soundCard()->reception().toneShare() > 0.5,
                                 kTimeoutMs);
        line->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), kTimeoutMs);
        break;
    case Outcome::Busy:
    case Outcome::NotFound:
        // Busy and not found both end without connecting; only the reason tells them apart.
        QTRY_VERIFY_WITH_TIMEOUT(ended(), kTimeoutMs);
        QVERIFY(!line->callStates().contains(LinphoneCallStateConnected));
        QCOMPARE(int(linphone_call_get_reason(call)),
                 int(outcome == Outcome::Busy ? LinphoneReasonBusy : LinphoneReasonNotFound));
        break;
    case Outcome::RingsOn: {
        // The call must at least reach ringing before the second line starts.
        QTRY_VERIFY_WITH_TIMEOUT(line->callStates().contains(LinphoneCallStateOutgoingRinging), kTimeoutMs);
        // Meanwhile a colleague who answers is called from a second phone of
        // the same line, and answers: the network and its lines have long
        // dealt with the ringing call by then, and it rings on, unanswered
        // and not ended.
        linphone_call_ref(call);
        // A second core on the same login; the network has to keep both registrations for this to
        // work.
        const auto second = ownLine(440);
        QTRY_COMPARE_WITH_TIMEOUT(int(second->registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);
        QVERIFY(second->invite(address(QStringLiteral("103"))));
        QTRY_COMPARE_WITH_TIMEOUT(int(second->lastCallState()), int(LinphoneCallStateStreamsRunning),
                                  kTimeoutMs);
        // The state is read under the test's own reference, after the whole second call has set
        // up, so the first call had all that time to end.
        const LinphoneCallState ringing = linphone_call_get_state(call);
        // Ending and releasing the call before the check means a failing QCOMPARE, which returns
        // early, does not leave it ringing.
        linphone_call_terminate(call);
        linphone_call_unref(call);
        QCOMPARE(int(ringing), int(LinphoneCallStateOutgoingRinging));
        second->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), kTimeoutMs);
        // The second call must be fully released, not just ended.
        QTRY_COMPARE_WITH_TIMEOUT(int(second->lastCallState()), int(LinphoneCallStateReleased), kTimeoutMs);
        break;
    }
    case Outcome::CallsBack: {
        // Refused first, then called back: the call back may follow the end
        // closer than a look at the last state.
        QTRY_COMPARE_WITH_TIMEOUT(int(line->lastCallState()), int(LinphoneCallStateIncomingReceived),
                                  kTimeoutMs);
        // The history of the line's states across both calls: the refused outgoing one and the
        // call back.
        const QList<LinphoneCallState> states = line->callStates();
        // The position of the last IncomingReceived is the call back. In [OutgoingInit,
        // OutgoingRinging, End, Released, IncomingReceived], End comes before it, so the check
        // passes.
        const qsizetype calledBack = states.lastIndexOf(LinphoneCallStateIncomingReceived);
        QVERIFY(!states.contains(LinphoneCallStateConnected));
        // Only states before the call back are searched, so an end of the call back itself does
        // not count.
        QVERIFY2(std::any_of(states.cbegin(), states.cbegin() + calledBack,
                             [](LinphoneCallState state) {
                                 return state == LinphoneCallStateEnd || state == LinphoneCallStateError;
                             }),
                 "the call back came before the refusal");
        // The call back comes from the colleague's full login, not from the extension that was
        // dialled.
        QCOMPARE(QString::fromUtf8(
                     linphone_address_get_username(linphone_call_get_remote_address(line->lastCall()))),
                 QStringLiteral("74951230107"));
        // The call back is left ringing until here, then ended by the test.
        line->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), kTimeoutMs);
        break;
    }
    }
}

void tst_DemoNetwork::theNetworkRingsTheUsersOnSignal()
{
    const auto line = ownLine(440);
    QTRY_COMPARE_WITH_TIMEOUT(int(line->registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);
    // The line must be idle first, so any incoming call afterwards comes from the signal.
    QCOMPARE(int(line->lastCallState()), int(LinphoneCallStateIdle));

    // ring() signals the shared network to ring the user's line.
    m_shared.ring();

    QTRY_COMPARE_WITH_TIMEOUT(int(line->lastCallState()), int(LinphoneCallStateIncomingReceived), kTimeoutMs);
    // Once answered, the tone checked below has to reach this line's listener.
    line->accept();
    QTRY_COMPARE_WITH_TIMEOUT(int(line->lastCallState()), int(LinphoneCallStateStreamsRunning), kTimeoutMs);
    line->soundCard()->resetReception();
    QTRY_VERIFY_WITH_TIMEOUT(line->soundCard()->reception().samples > 8000
                                 && line->soundCard()->reception().toneShare() > 0.5,
                             kTimeoutMs);
    line->terminate();
}

void tst_DemoNetwork::startsAnswersAndLeavesNothingBehind()
{
    // Twice in a row: a second start must not meet anything of the first.
    for (int round = 1; round <= 2; ++round) {
        // A fresh folder for each round, so the second round shares only ports and processes with
        // the first, not files.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int apiPort = 0;
        int sipPort = 0;
        QList<qint64> helpers;
        {
            // Scoped, so the object's destructor has run before the checks that follow the block.
            DemoNetworkProcess network;
            QVERIFY2(network.start(folder.path()), qPrintable(network.errorText()));
            apiPort = network.apiPort();
            sipPort = network.sipPort();
            helpers = network.helperPids();
            // The network runs exactly two helper processes, whose pids are kept to check after
            // the stop.
            QCOMPARE(helpers.size(), 2);
            // While the network runs, both of its ports are taken.
            QVERIFY(!tcpPortFree(apiPort));
            QVERIFY(!udpPortFree(sipPort));

            // The demo account signs in and reads a line on the network's registrar.
            const QJsonObject token =
                callApi(network.apiUrl(), QStringLiteral("getToken"),
                        {{QStringLiteral("username"), QStringLiteral("admin@demo.zel.test")},
                         {QStringLiteral("password"), QStringLiteral("Demo-admin-1")}});
            // A sign-in that failed or timed out gives an empty result, so the token is empty.
            QVERIFY(!token.value(QStringLiteral("token")).toString().isEmpty());
            const QJsonObject line =
                callApi(network.apiUrl(), QStringLiteral("getSipPassword"),
                        {{QStringLiteral("token"), token.value(QStringLiteral("token"))}});
            // The demo admin's line is login@host:port at this network's registrar.
            QCOMPARE(line.value(QStringLiteral("sip_id")).toString(),
                     QStringLiteral("74951230101@127.0.0.1:%1").arg(sipPort));
            const QJsonObject list =
                callApi(network.apiUrl(), QStringLiteral("getWorkplaceList"),
                        {{QStringLiteral("token"), token.value(QStringLiteral("token"))}});
            // The demo data's workplace list holds 20 records.
            QCOMPARE(list.value(QStringLiteral("records_list")).toArray().size(), 20);

            // The program's settings name the network.
            QSettings settings(network.settingsFile(), QSettings::IniFormat);
            // The settings file points the program at this network's API URL.
            QCOMPARE(settings.value(QStringLiteral("phoneApiUrl")).toString(), network.apiUrl().toString());
            QVERIFY(!settings.value(QStringLiteral("MagicWord")).toString().isEmpty());

            // The stop must succeed, and the network must exit with code 0.
            QVERIFY(network.stop());
            QCOMPARE(network.exitCode(), 0);
        }
        // Zombies count as gone, see processExists.
        for (const qint64 pid : std::as_const(helpers))
            QVERIFY2(!processExists(pid),
                     qPrintable(QStringLiteral("round %1: pid %2 left").arg(round).arg(pid)));
        // No process may still name the round's folder.
        QCOMPARE(DemoNetworkProcess::processesNaming(folder.path()), QList<qint64>());
        // Both ports are free again, so the next round can bind them.
        QVERIFY(tcpPortFree(apiPort));
        QVERIFY(udpPortFree(sipPort));
    }
}

// Killed outright, the network stops nothing itself: its helpers end with it
// all the same.
void tst_DemoNetwork::helpersEndWhenTheNetworkIsKilled()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DemoNetworkProcess network;
    QVERIFY2(network.start(folder.path()), qPrintable(network.errorText()));
    const QList<qint64> helpers = network.helperPids();
    QCOMPARE(helpers.size(), 2);

    // The network gets no chance to stop its helpers, so the helpers must end by themselves.
    network.killHard();

    for (const qint64 pid : helpers)
        QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(DemoNetworkProcess::processesNaming(folder.path()), QList<qint64>(),
                              kTimeoutMs);
    // The ports are read back from the killed network object and must be released.
    QTRY_VERIFY_WITH_TIMEOUT(tcpPortFree(network.apiPort()), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(udpPortFree(network.sipPort()), kTimeoutMs);
}

void tst_DemoNetwork::faultyDataIsRefusedNamingFileAndFault_data()
{
    // Each row holds a whole data file and a piece of the error text it must produce.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");

    QFile good(QStringLiteral(ZEL_DEMO_DIR "/company.json"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray company = good.readAll();
    const QJsonObject data = QJsonDocument::fromJson(company).object();
    // Each row starts from the unchanged data: the copy is changed, then serialized.
    const auto changed = [&data](const std::function<void(QJsonObject &)> &change) {
        QJsonObject copy = data;
        change(copy);
        return QJsonDocument(copy).toJson();
    };
    // An undefined value removes the key, and any other value sets it. The index counts from 0
    // while the messages count from 1, so index 4 is "workplace 5".
    const auto changedWorkplace = [&changed](int index, const char *key, const QJsonValue &value) {
        return changed([=](QJsonObject &copy) {
            QJsonArray workplaces = copy.value(QStringLiteral("workplaces")).toArray();
            QJsonObject workplace = workplaces.at(index).toObject();
            if (value.isUndefined())
                workplace.remove(QLatin1String(key));
            else
                workplace.insert(QLatin1String(key), value);
            workplaces.replace(index, workplace);
            copy.insert(QStringLiteral("workplaces"), workplaces);
        });
    };

    QByteArray broken = company;
    // Dropping the colon after "users" breaks the syntax, and the parser reports the place in the
    // file.
    broken.replace("\"users\": [", "\"users\" [");
    QTest::newRow("not JSON") << broken << QStringLiteral("line 11, column");
    QTest::newRow("no SIP password")
        << changedWorkplace(4, "sip_password", QJsonValue::Undefined)
        << QStringLiteral("workplace 5 (\"Sergey Kuznetsov\"): \"sip_password\" is missing or empty");
    QTest::newRow("extension used twice")
        << changedWorkplace(3, "dial_id", QStringLiteral("101"))
        << QStringLiteral("workplace 4 (\"Maria Volkova\"): number 101 (\"dial_id\") is used twice");
    QTest::newRow("unknown line behaviour")
        << changedWorkplace(2, "demo_peer", QStringLiteral("sing"))
        << QStringLiteral("workplace 3 (\"Ivan Orlov\"): \"demo_peer\" must be one of");
    QTest::newRow("user without a workplace") << changed([](QJsonObject &copy) {
        QJsonArray users = copy.value(QStringLiteral("users")).toArray();
        QJsonObject user = users.at(1).toObject();
        // The second user, reported as "user 2", is given a workplace id that no workplace has.
        user.insert(QStringLiteral("workplace_id"), 42);
        users.replace(1, user);
        copy.insert(QStringLiteral("users"), users);
    }) << QStringLiteral("user 2: \"workplace_id\" names no workplace");
    QTest::newRow("spare line of a workplace") << changed([](QJsonObject &copy) {
        // A spare line reuses the first workplace's SIP login and is refused for its number.
        const QString taken = copy.value(QStringLiteral("workplaces"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("sip_login"))
                                  .toString();
        copy.insert(QStringLiteral("spareLines"),
                    QJsonArray {QJsonObject {{QStringLiteral("sip_login"), taken},
                                             {QStringLiteral("sip_password"), QStringLiteral("secret")}}});
    }) << QStringLiteral("spare line 1: number");
    QTest::newRow("no workplaces") << changed([](QJsonObject &copy) {
        // With no workplace list at all, the data is refused as a whole.
        copy.remove(QStringLiteral("workplaces"));
    }) << QStringLiteral("\"workplaces\" must be a list of at least one workplace");
}

// Both the stand-in and the network refuse the file, name it and its fault,
// and start nothing.
void tst_DemoNetwork::faultyDataIsRefusedNamingFileAndFault()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dataFile = folder.filePath(QStringLiteral("company.json"));
    // The text is written as is, whether or not it is valid JSON.
    QVERIFY(writeJson(dataFile, text));

    QProcess standIn;
    standIn.start(QStringLiteral(ZEL_STANDIN_PATH),
                  {QStringLiteral("--demo"), QStringLiteral("--demo-data"), dataFile});
    QVERIFY(standIn.waitForFinished(10000));
    QCOMPARE(standIn.exitCode(), 2);
    const QString standInError = QString::fromUtf8(standIn.readAllStandardError());
    QVERIFY2(standInError.contains(dataFile + QStringLiteral(": ")) && standInError.contains(fault),
             qPrintable(standInError));

    DemoNetworkProcess network;
    // The network's folder is inside the test folder and must not be filled.
    QVERIFY(!network.start(folder.filePath(QStringLiteral("network")), dataFile));
    QCOMPARE(network.exitCode(), 2);
    QVERIFY2(network.errorText().contains(dataFile) && network.errorText().contains(fault),
             qPrintable(network.errorText()));
    // No kamailio.cfg was written, so nothing was set up before the refusal.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("network/kamailio.cfg"))));
}

// The program watches its colleagues' presence by number: a line of the
// network answers the subscription online, an offline colleague's is refused.
void tst_DemoNetwork::onlineColleaguesShowOnline()
{
    const auto line = ownLine(440);
    QTRY_COMPARE_WITH_TIMEOUT(int(line->registrationState()), int(LinphoneRegistrationOk), kTimeoutMs);
    // The friend's address uses address(), so a plain extension resolves at the shared network.
    // The pointer is used after the unref, which relies on the default friend list keeping the
    // friend.
    const auto watch = [&line, this](const QString &number) {
        LinphoneFriend *watched =
            linphone_core_create_friend_with_address(line->core(), address(number).toUtf8().constData());
        linphone_friend_enable_subscribes(watched, true);
        linphone_friend_set_inc_subscribe_policy(watched, LinphoneSPAccept);
        linphone_friend_list_add_friend(linphone_core_get_default_friend_list(line->core()), watched);
        linphone_friend_unref(watched);
        return watched;
    };
    LinphoneFriend *online = watch(QStringLiteral("103"));
    LinphoneFriend *offline = watch(QStringLiteral("109"));

    // The colleague at extension 103 runs a line on the network and must report online.
    QTRY_COMPARE_WITH_TIMEOUT(int(linphone_friend_get_consolidated_presence(online)),
                              int(LinphoneConsolidatedPresenceOnline), kTimeoutMs);
    // The subscription to 109, who is offline, must be refused: either an error or a termination
    // ends it.
    QTRY_VERIFY_WITH_TIMEOUT(linphone_friend_get_subscription_state(offline) == LinphoneSubscriptionError
                                 || linphone_friend_get_subscription_state(offline)
                                     == LinphoneSubscriptionTerminated,
                             kTimeoutMs);
    QVERIFY(linphone_friend_get_consolidated_presence(offline) != LinphoneConsolidatedPresenceOnline);
}

// A GUI-less main; QTRY waits and callApi's nested loop only need a core application's event loop.
QTEST_GUILESS_MAIN(tst_DemoNetwork)
#include "tst_demonetwork.moc"
