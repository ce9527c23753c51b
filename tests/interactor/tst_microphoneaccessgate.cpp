// Calls held behind the microphone permission: decided at once when the
// system knows, otherwise once it answers from its own thread, with requests
// made meanwhile kept in order and a silent system taken as a refusal.
#include "microphoneaccessgate.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using Access = Platform::Permissions::Access;

namespace {

// A platform that asks the user: undecided until it answers, and the answer
// comes from a thread of its own.
class AskingPermissions : public Platform::Permissions
{
public:
    Platform::PermissionState kindState(Platform::PermissionKind) const override { return m_state; }
    void requestKindState(Platform::PermissionKind) override { ++requests; }

    void setState(Platform::PermissionState state) { m_state = state; }
    void answerFromAnotherThread(Platform::PermissionState state)
    {
        m_state = state;
        QThread *answering = QThread::create(
            [this, state] { emit microphoneAccessChanged(Platform::Permissions::accessFromState(state)); });
        answering->start();
        answering->wait();
        delete answering;
    }

    std::atomic<int> requests {0};

private:
    std::atomic<Platform::PermissionState> m_state {Platform::PermissionState::NotDetermined};
};

} // namespace

class tst_MicrophoneAccessGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidedAccessIsUsedAtOnce_data();
    void decidedAccessIsUsedAtOnce();
    void requestsDuringTheQuestionWaitForTheAnswer_data();
    void requestsDuringTheQuestionWaitForTheAnswer();
    void unansweredQuestionCountsAsRefusal();
};

void tst_MicrophoneAccessGate::decidedAccessIsUsedAtOnce_data()
{
    QTest::addColumn<Platform::PermissionState>("state");
    QTest::addColumn<Access>("access");
    QTest::newRow("granted") << Platform::PermissionState::Granted << Platform::Permissions::Granted;
    QTest::newRow("refused") << Platform::PermissionState::Refused << Platform::Permissions::Restricted;
    QTest::newRow("background only") << Platform::PermissionState::BackgroundGranted
                                     << Platform::Permissions::BackgroundGranted;
    QTest::newRow("asked elsewhere") << Platform::PermissionState::RequestInProgress
                                     << Platform::Permissions::RequestInProgress;
}

void tst_MicrophoneAccessGate::decidedAccessIsUsedAtOnce()
{
    QFETCH(Platform::PermissionState, state);
    QFETCH(Access, access);
    AskingPermissions permissions;
    permissions.setState(state);
    Interactor::MicrophoneAccessGate gate(permissions, std::chrono::seconds(5), nullptr);
    QSignalSpy waiting(&gate, &Interactor::MicrophoneAccessGate::waitingChanged);

    QList<Access> decided;
    gate.decide([&decided](Access given) { decided.append(given); });
    QCOMPARE(decided, QList<Access>({access}));
    QCOMPARE(permissions.requests.load(), 0);
    QVERIFY(waiting.isEmpty());
}

void tst_MicrophoneAccessGate::requestsDuringTheQuestionWaitForTheAnswer_data()
{
    QTest::addColumn<Platform::PermissionState>("answer");
    QTest::addColumn<Access>("access");
    QTest::newRow("granted") << Platform::PermissionState::Granted << Platform::Permissions::Granted;
    QTest::newRow("refused") << Platform::PermissionState::Refused << Platform::Permissions::Restricted;
}

void tst_MicrophoneAccessGate::requestsDuringTheQuestionWaitForTheAnswer()
{
    QFETCH(Platform::PermissionState, answer);
    QFETCH(Access, access);
    AskingPermissions permissions;
    Interactor::MicrophoneAccessGate gate(permissions, std::chrono::seconds(5), nullptr);
    QSignalSpy waiting(&gate, &Interactor::MicrophoneAccessGate::waitingChanged);

    QStringList decided;
    const auto decision = [&decided](const QString &request) {
        return [&decided, request](Access given) {
            decided.append(request + QLatin1Char(':') + QString::number(int(given)));
        };
    };
    gate.decide(decision(QStringLiteral("call 100")));
    gate.decide(decision(QStringLiteral("answer 7")));
    gate.decide(decision(QStringLiteral("call 200")));
    // One question for all of them, and nothing decided before the answer.
    QCOMPARE(permissions.requests.load(), 1);
    QVERIFY(gate.isWaiting());
    QCOMPARE(waiting.count(), 1);
    QCOMPARE(waiting.at(0).at(0).toBool(), true);
    QTest::qWait(50);
    QVERIFY(decided.isEmpty());

    permissions.answerFromAnotherThread(answer);
    const QString code = QString::number(int(access));
    QTRY_COMPARE(decided,
                 QStringList({QStringLiteral("call 100:") + code, QStringLiteral("answer 7:") + code,
                              QStringLiteral("call 200:") + code}));
    QVERIFY(!gate.isWaiting());
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(waiting.at(1).at(0).toBool(), false);

    // A later request is decided by what the system now knows.
    gate.decide(decision(QStringLiteral("call 300")));
    QCOMPARE(decided.constLast(), QStringLiteral("call 300:") + code);
    QCOMPARE(permissions.requests.load(), 1);
}

void tst_MicrophoneAccessGate::unansweredQuestionCountsAsRefusal()
{
    AskingPermissions permissions;
    Interactor::MicrophoneAccessGate gate(permissions, std::chrono::milliseconds(200), nullptr);
    QList<Access> decided;
    gate.decide([&decided](Access given) { decided.append(given); });
    gate.decide([&decided](Access given) { decided.append(given); });
    QTRY_COMPARE(decided,
                 QList<Access>({Platform::Permissions::Restricted, Platform::Permissions::Restricted}));
    QVERIFY(!gate.isWaiting());

    // The late answer changes nothing already decided; the next request asks
    // again because the system still does not know.
    permissions.answerFromAnotherThread(Platform::PermissionState::NotDetermined);
    QTest::qWait(50);
    QCOMPARE(decided.size(), 2);
    gate.decide([&decided](Access given) { decided.append(given); });
    QCOMPARE(permissions.requests.load(), 2);
    permissions.answerFromAnotherThread(Platform::PermissionState::Granted);
    QTRY_COMPARE(decided.size(), 3);
    QCOMPARE(decided.constLast(), Platform::Permissions::Granted);
}

QTEST_GUILESS_MAIN(tst_MicrophoneAccessGate)
#include "tst_microphoneaccessgate.moc"
