// The voice lines as the observer's signals drive them: a line per call with
// its state, presentation, durations, conference flag, error and quality;
// ended lines leave their rows 1000 ms later, or at the release of a pause;
// the pending model follows ringing incoming calls. Every model is watched
// by QAbstractItemModelTester.
#include "callsignalsobserver.h"
#include "interactorowner.h"
#include "manualtimer.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Upper bound in milliseconds for the QTRY_ waits below, which depend on real elapsed time such as
// running durations and the deferred deletion of a line object.
constexpr int kTimeoutMs = 5000;

// Outgoing and incoming descriptions differ in the third argument, true here and false in
// incoming(), which the tests read back through DirectionRole. The id is appended to a fixed
// prefix, so id "1" gives "+74951001".
CallDescription outgoing(const QString &id)
{
    return CallDescription(id, PhoneNumberString(QStringLiteral("+7495100%1").arg(id)), true, false,
                           QString(), QString());
}

// The number is built the same way with another prefix, so id "5" gives "+74952005". The last
// argument, empty by default, is read back through DiversionNumberRole.
CallDescription incoming(const QString &id, const QString &diversion = {})
{
    return CallDescription(id, PhoneNumberString(QStringLiteral("+7495200%1").arg(id)), false, false,
                           QString(), diversion);
}

// Tests emit this singleton's signals directly and check the models on the very next line, so each
// emit must update the models before it returns.
CallSignalsObserver &observer()
{
    return *CallSignalsObserver::instance();
}

// The models of the application page, each watched by a tester; an ended
// line's removal pause ends when the test says.
struct Lines
{
    // Members are initialised in declaration order, so the references bind to models that already
    // exist, and the testers watch the models from their first row on. Replacing the removal timer
    // means an ended line's pause runs only when the test calls runNext.
    Lines()
        : all(*models.allVoiceLinesModel())
        , pending(*models.incomingPendingVoiceLinesModel())
        , allTester(&all, QAbstractItemModelTester::FailureReportingMode::QtTest)
        , pendingTester(&pending, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        model().setRemovalTimer(removals.timer());
    }

    // The static_cast relies on allVoiceLinesModel() returning a VoiceLineModel. The setters and
    // pause control are only on that class.
    VoiceLineModel &model() { return static_cast<VoiceLineModel &>(all); }
    // Lines are looked up by call id rather than by row, so assertions stay correct when earlier
    // rows leave. The loop returns -1 when no row carries the id.
    int row(const QString &callId) const
    {
        for (int row = 0; row < all.rowCount(); ++row) {
            if (all.index(row, 0).data(VoiceLineModel::CallIdRole).toString() == callId)
                return row;
        }
        return -1;
    }
    QVariant value(const QString &callId, int role) const { return all.index(row(callId), 0).data(role); }
    int state(const QString &callId) const { return value(callId, VoiceLineModel::StateRole).toInt(); }
    QTime duration(const QString &callId, int role) const { return value(callId, role).toTime(); }

    // Declared first so it is destroyed last, after the models whose removals it may still hold.
    ManualTimer removals;
    VoiceLinesModels models;
    QAbstractItemModel &all;
    QAbstractItemModel &pending;
    // Declared after the models, so they are destroyed before the models they watch.
    QAbstractItemModelTester allTester;
    QAbstractItemModelTester pendingTester;
};

// Duration roles carry a QTime. Measuring from midnight turns, for example, 00:00:01.500 into
// 1500.
int msecs(const QTime &time)
{
    return QTime(0, 0).msecsTo(time);
}

} // namespace

// Each slot builds its own Lines, so rows never carry over between tests. Only the observer
// singleton and the registered types are shared.
class tst_VoiceLineModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void outgoingLineLivesAndLeaves();
    void ringingIncomingLineLeavesThePendingModel_data();
    void ringingIncomingLineLeavesThePendingModel();
    void secondIncomingCallWhileConnected();
    void errorsWithoutALineAndAfterTheEnd();
    void pausedDeletionsWaitForTheRelease();
    void durationsRunThroughHold();
    void viewStatesAndTheConference();
    void autoResumeFlags();
    void qualityChangesOnlyItsRole();
    void rolesAndRowsOutOfRange();
    void contactInformationTravelsWithTheLine();
    void modelGoneBeforeItsRemoval();
};

// Types are registered once for the whole run. The processor is destroyed right after it has done
// its work.
void tst_VoiceLineModel::initTestCase()
{
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

// The worker thread is stopped only if something created the owner. A stop that does not finish
// within 10 s fails the test.
void tst_VoiceLineModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_VoiceLineModel::outgoingLineLivesAndLeaves()
{
    Lines lines;
    // Counts every change of allVoiceLinesCount. The line's arrival and its removal make 2.
    QSignalSpy countChanged(&lines.models, &VoiceLinesModels::allVoiceLinesCountChanged);
    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    QCOMPARE(lines.models.allVoiceLinesCount(), 1);
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 0);
    QCOMPARE(lines.state(QStringLiteral("1")), int(VoiceLine::Trying));
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::DirectionRole).toInt(),
             int(VoiceLine::Outgoing));
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::PhoneNumberRole).toString(),
             QStringLiteral("+74951001"));

    emit observer().callEstablished(outgoing(QStringLiteral("1")));
    QCOMPARE(lines.state(QStringLiteral("1")), int(VoiceLine::Connected));
    // The QPointer clears itself when the VoiceLine is deleted. The test can therefore watch the
    // object after its row is gone without holding it alive.
    QPointer<VoiceLine> line = lines.model().voiceLines().constFirst().data();

    emit observer().callTerminated(outgoing(QStringLiteral("1")), QString(), PhoneTerminateParams());
    QCOMPARE(lines.state(QStringLiteral("1")), int(VoiceLine::Ending));
    // The ending line stays its second before it goes.
    QCOMPARE(lines.removals.pauses(), QList<std::chrono::milliseconds>({std::chrono::milliseconds(1000)}));
    QCOMPARE(lines.models.allVoiceLinesCount(), 1);
    // Firing the single 1000 ms pause is what removes the Ending line. Before that the count is
    // still 1.
    QVERIFY(lines.removals.runNext());
    QCOMPARE(lines.models.allVoiceLinesCount(), 0);
    QCOMPARE(lines.all.rowCount(), 0);
    QCOMPARE(countChanged.count(), 2);
    // The line object itself outlives its row a while, for pages that hold it.
    QVERIFY(line);
    // QTRY_ keeps the event loop running, which gives the line's deletion a chance to happen.
    QTRY_VERIFY_WITH_TIMEOUT(line.isNull(), kTimeoutMs);
}

// The outcome string picks which observer signal ends the ringing. The expected state is what the
// line shows afterwards in the all-lines model.
void tst_VoiceLineModel::ringingIncomingLineLeavesThePendingModel_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("state");
    QTest::newRow("answered") << QStringLiteral("established") << int(VoiceLine::Connected);
    QTest::newRow("rejected") << QStringLiteral("terminated") << int(VoiceLine::Ending);
    QTest::newRow("failed") << QStringLiteral("error") << int(VoiceLine::Error);
}

void tst_VoiceLineModel::ringingIncomingLineLeavesThePendingModel()
{
    QFETCH(QString, outcome);
    QFETCH(int, state);
    Lines lines;
    const CallDescription call = incoming(QStringLiteral("7"), QStringLiteral("+74950000001"));
    emit observer().callTryCalling(call);
    QCOMPARE(lines.models.allVoiceLinesCount(), 1);
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 1);
    QCOMPARE(lines.pending.index(0, 0).data(VoiceLineModel::CallIdRole).toString(), QStringLiteral("7"));
    QCOMPARE(lines.value(QStringLiteral("7"), VoiceLineModel::DirectionRole).toInt(),
             int(VoiceLine::Incoming));
    QCOMPARE(lines.value(QStringLiteral("7"), VoiceLineModel::DiversionNumberRole).toString(),
             QStringLiteral("+74950000001"));

    // In all three cases the line leaves the pending model at once. It stays in the all-lines
    // model because no removal pause has been run.
    if (outcome == QLatin1String("established"))
        emit observer().callEstablished(call);
    else if (outcome == QLatin1String("terminated"))
        emit observer().callTerminated(call, QString(), PhoneTerminateParams());
    else
        emit observer().callError(call, CallErrors::DECLINED, QStringLiteral("Declined"));
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 0);
    QCOMPARE(lines.pending.rowCount(), 0);
    QCOMPARE(lines.state(QStringLiteral("7")), state);
    QCOMPARE(lines.models.allVoiceLinesCount(), 1);
}

void tst_VoiceLineModel::secondIncomingCallWhileConnected()
{
    Lines lines;
    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    emit observer().callEstablished(outgoing(QStringLiteral("1")));
    emit observer().callTryCalling(incoming(QStringLiteral("2")));
    // The established outgoing line is not pending, so only the ringing incoming line is counted
    // there.
    QCOMPARE(lines.models.allVoiceLinesCount(), 2);
    QCOMPARE(lines.models.incomingPendingVoiceLinesCount(), 1);
    // Rows keep the order of arrival.
    QCOMPARE(lines.row(QStringLiteral("1")), 0);
    QCOMPARE(lines.row(QStringLiteral("2")), 1);
}

void tst_VoiceLineModel::errorsWithoutALineAndAfterTheEnd()
{
    Lines lines;
    // A further call the engine declined by itself never had a line.
    emit observer().callError(incoming(QStringLiteral("9")), CallErrors::BUSY,
                              QStringLiteral("mutlicall disabled and the call was declined"));
    // An error for an unknown call id adds no row.
    QCOMPARE(lines.all.rowCount(), 0);

    emit observer().callTryCalling(outgoing(QStringLiteral("3")));
    emit observer().callTerminated(outgoing(QStringLiteral("3")), QString(), PhoneTerminateParams());
    // An error after the termination still turns the Ending line into Error and records its code.
    // Each of the two signals schedules its own removal.
    emit observer().callError(outgoing(QStringLiteral("3")), CallErrors::BUSY, QStringLiteral("Busy Here"));
    QCOMPARE(lines.state(QStringLiteral("3")), int(VoiceLine::Error));
    QCOMPARE(lines.value(QStringLiteral("3"), VoiceLineModel::CallErrorRole).toInt(), int(CallErrors::BUSY));
    // Two removals are due; the second finds no line and removes nothing.
    QCOMPARE(lines.removals.waiting(), 2);
    emit observer().callTryCalling(outgoing(QStringLiteral("4")));
    QVERIFY(lines.removals.runNext());
    QCOMPARE(lines.all.rowCount(), 1);
    QVERIFY(lines.removals.runNext());
    QCOMPARE(lines.all.rowCount(), 1);
    QCOMPARE(lines.row(QStringLiteral("4")), 0);
}

void tst_VoiceLineModel::pausedDeletionsWaitForTheRelease()
{
    Lines lines;
    VoiceLineModel &model = lines.model();
    QSignalSpy pauseChanged(&model, &VoiceLineModel::pauseDeleteLinesChanged);
    // Switched on and off with nothing ended, it removes nothing.
    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    // Turning the pause on twice and then off gives exactly 2 pauseDeleteLinesChanged. The
    // repeated true emits nothing, and with no line ended the release removes nothing.
    model.pauseDeleteLines(true);
    model.pauseDeleteLines(true);
    model.pauseDeleteLines(false);
    QCOMPARE(pauseChanged.count(), 2);
    QCOMPARE(lines.all.rowCount(), 1);

    emit observer().callTryCalling(outgoing(QStringLiteral("2")));
    emit observer().callTryCalling(outgoing(QStringLiteral("3")));
    model.pauseDeleteLines(true);
    emit observer().callTerminated(outgoing(QStringLiteral("1")), QString(), PhoneTerminateParams());
    emit observer().callError(outgoing(QStringLiteral("3")), CallErrors::FORBIDDEN,
                              QStringLiteral("Forbidden"));
    // Their pauses end while removals are paused: no line goes.
    QVERIFY(lines.removals.runNext());
    QVERIFY(lines.removals.runNext());
    QCOMPARE(lines.all.rowCount(), 3);

    model.pauseDeleteLines(false);
    QCOMPARE(lines.all.rowCount(), 1);
    QCOMPARE(lines.row(QStringLiteral("2")), 0);
}

void tst_VoiceLineModel::durationsRunThroughHold()
{
    Lines lines;
    const CallDescription call = outgoing(QStringLiteral("1"));
    emit observer().callTryCalling(call);
    // While the call is only Trying, the call duration reads zero.
    QCOMPARE(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::DurationRole)), 0);
    emit observer().callEstablished(call);
    QTRY_VERIFY_WITH_TIMEOUT(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::DurationRole)) > 0,
                             kTimeoutMs);
    const int beforeHold = msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::DurationRole));
    QCOMPARE(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::PausedDurationRole)), 0);

    emit observer().callPaused(call);
    QCOMPARE(lines.state(QStringLiteral("1")), int(VoiceLine::Paused));
    QTRY_VERIFY_WITH_TIMEOUT(
        msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::PausedDurationRole)) > 0, kTimeoutMs);
    // Both readings are taken while the clock runs. The check after resuming therefore allows for
    // time that passed in between, using >= rather than an exact sum.
    const int pausedFor = msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::PausedDurationRole));

    emit observer().callResuming(call);
    QCOMPARE(lines.state(QStringLiteral("1")), int(VoiceLine::Connected));
    // The hold counts as call time; the hold time reads zero once it is over.
    QVERIFY(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::DurationRole))
            >= beforeHold + pausedFor);
    QCOMPARE(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::PausedDurationRole)), 0);
}

void tst_VoiceLineModel::viewStatesAndTheConference()
{
    Lines lines;
    VoiceLineModel &model = lines.model();
    const CallDescription call = outgoing(QStringLiteral("1"));
    emit observer().callTryCalling(call);
    emit observer().callEstablished(call);
    emit observer().callPaused(call);
    // While the call is on hold and not yet moving into a conference, the conference duration
    // reads zero.
    QCOMPARE(msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::InConferenceDurationRole)), 0);

    QSignalSpy changed(&lines.all, &QAbstractItemModel::dataChanged);
    // A known id yields exactly one dataChanged. An id with no line changes nothing and emits
    // nothing.
    model.setViewState(QStringLiteral("1"), VoiceLine::ViewMovedToConf);
    QCOMPARE(changed.count(), 1);
    model.setViewState(QStringLiteral("unknown"), VoiceLine::ViewEndingCall);
    QCOMPARE(changed.count(), 1);
    // Resuming on the way into the conference keeps the screen's state.
    emit observer().callResuming(call);
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::UiStateRole).toInt(),
             int(VoiceLine::ViewMovedToConf));
    QTRY_VERIFY_WITH_TIMEOUT(
        msecs(lines.duration(QStringLiteral("1"), VoiceLineModel::InConferenceDurationRole)) > 0, kTimeoutMs);

    // Once the line is really in the conference, its presentation falls back to ViewDefault and
    // InConferenceRole turns true.
    emit observer().callInConference(call, true);
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::UiStateRole).toInt(),
             int(VoiceLine::ViewDefault));
    QVERIFY(lines.value(QStringLiteral("1"), VoiceLineModel::InConferenceRole).toBool());

    // Any other presentation gives way to a resume.
    model.setViewState(QStringLiteral("1"), VoiceLine::ViewMovedFromConf);
    emit observer().callResuming(call);
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::UiStateRole).toInt(),
             int(VoiceLine::ViewDefault));
    emit observer().callInConference(call, false);
    QVERIFY(!lines.value(QStringLiteral("1"), VoiceLineModel::InConferenceRole).toBool());
}

void tst_VoiceLineModel::autoResumeFlags()
{
    Lines lines;
    VoiceLineModel &model = lines.model();
    // With no line flagged, resetAutoResume returns an empty string.
    QCOMPARE(model.resetAutoResume(), QString());
    for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
        emit observer().callTryCalling(outgoing(id));
    QSignalSpy changed(&lines.all, &QAbstractItemModel::dataChanged);
    // Rows 1 and 2 hold calls "2" and "3". The invalid index is ignored. None of the three calls
    // emits dataChanged.
    model.setAutoResume(lines.all.index(1, 0), true);
    model.setAutoResume(lines.all.index(2, 0), true);
    model.setAutoResume(QModelIndex(), true);
    QCOMPARE(changed.count(), 0);
    // Each reset returns the id of the first flagged line in row order and clears only that flag.
    // Here that gives "2", then "3", then an empty string once none is left.
    QCOMPARE(model.resetAutoResume(), QStringLiteral("2"));
    QVERIFY(!lines.value(QStringLiteral("2"), VoiceLineModel::StateAutoResumeRole).toBool());
    QVERIFY(lines.value(QStringLiteral("3"), VoiceLineModel::StateAutoResumeRole).toBool());
    QCOMPARE(model.resetAutoResume(), QStringLiteral("3"));
    QCOMPARE(model.resetAutoResume(), QString());
}

void tst_VoiceLineModel::qualityChangesOnlyItsRole()
{
    Lines lines;
    const CallDescription call = outgoing(QStringLiteral("1"));
    emit observer().callTryCalling(call);
    // A new line starts with a quality of 5.0.
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::CallQualityRole).toFloat(), 5.0f);
    QSignalSpy changed(&lines.all, &QAbstractItemModel::dataChanged);
    emit observer().callStatisticsUpdated(call, CallStatistics(3.5f, 0.1f, 100, 40));
    QCOMPARE(changed.count(), 1);
    // Argument 2 of dataChanged is the list of roles. Only the quality role is reported, not the
    // whole row.
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int> {VoiceLineModel::CallQualityRole});
    QCOMPARE(lines.value(QStringLiteral("1"), VoiceLineModel::CallQualityRole).toFloat(), 3.5f);

    VoiceLine *line = lines.model().voiceLines().constFirst().data();
    QSignalSpy quality(line, &VoiceLine::callQualityChanged);
    // Of these three updates (the unchanged 3.5, then NaN twice), exactly two produce
    // callQualityChanged.
    emit observer().callStatisticsUpdated(call, CallStatistics(3.5f, 0.1f, 100, 40));
    emit observer().callStatisticsUpdated(call, CallStatistics(std::nanf(""), 0, 0, 0));
    emit observer().callStatisticsUpdated(call, CallStatistics(std::nanf(""), 0, 0, 0));
    QCOMPARE(quality.count(), 2);
}

void tst_VoiceLineModel::rolesAndRowsOutOfRange()
{
    Lines lines;
    const QHash<int, QByteArray> roles = lines.all.roleNames();
    // Qt::UserRole is 256. The 14 roles take ids 257 to 270, so the queries of 256 and 271 below
    // fall just outside them and return null.
    QCOMPARE(roles.size(), 14);
    QCOMPARE(roles.value(257), QByteArray("voice_line_direction"));
    QCOMPARE(roles.value(260), QByteArray("voice_line_call_id"));
    QCOMPARE(roles.value(268), QByteArray("voice_line_contact_info"));
    QCOMPARE(roles.value(270), QByteArray("voice_line_diversion_number"));

    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    emit observer().callTryCalling(outgoing(QStringLiteral("2")));
    VoiceLineModel &model = lines.model();
    QVERIFY(model.data(model.index(0, 0), 256).isNull());
    QVERIFY(model.data(model.index(0, 0), 271).isNull());
    // An index kept from before its row went now points at the row count.
    const QModelIndex stale = model.index(1, 0);
    emit observer().callTerminated(outgoing(QStringLiteral("2")), QString(), PhoneTerminateParams());
    QVERIFY(lines.removals.runNext());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(stale.row(), model.rowCount());
    QVERIFY(model.data(stale, VoiceLineModel::CallIdRole).isNull());
    QVERIFY(model.voiceLineExists(QStringLiteral("1")));
    QVERIFY(!model.voiceLineExists(QStringLiteral("10")));
}

void tst_VoiceLineModel::contactInformationTravelsWithTheLine()
{
    Lines lines;
    QStringList askedFor;
    // The factory is called with the line's phone number when the line is created. The object it
    // returns is handed out through ContactInfoRole.
    lines.model().setContactInformationFactory([&askedFor](const QString &number) {
        askedFor << number;
        auto information = QSharedPointer<QObject>::create();
        information->setObjectName(number);
        return information;
    });
    emit observer().callTryCalling(incoming(QStringLiteral("5")));
    // Exactly one lookup is made for the single incoming line.
    QCOMPARE(askedFor, QStringList {QStringLiteral("+74952005")});
    const auto *information =
        lines.value(QStringLiteral("5"), VoiceLineModel::ContactInfoRole).value<QObject *>();
    QVERIFY(information);
    QCOMPARE(information->objectName(), QStringLiteral("+74952005"));
}

void tst_VoiceLineModel::modelGoneBeforeItsRemoval()
{
    // Outlives the model, as the event loop does.
    ManualTimer removals;
    auto lines = std::make_unique<Lines>();
    // Replaces the timer that the Lines constructor installed, so the pending removal lands on
    // this outer timer, which outlives the model.
    lines->model().setRemovalTimer(removals.timer());
    emit observer().callTryCalling(outgoing(QStringLiteral("1")));
    emit observer().callTerminated(outgoing(QStringLiteral("1")), QString(), PhoneTerminateParams());
    QCOMPARE(removals.waiting(), 1);
    // The removal is scoped by the model: it goes with the model, before its
    // pause ends.
    lines.reset();
    // Destroying the model withdraws its waiting removal. runNext then finds nothing to run and
    // returns false.
    QCOMPARE(removals.waiting(), 0);
    QVERIFY(!removals.runNext());
}

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(tst_VoiceLineModel)
#include "tst_voicelinemodel.moc"
