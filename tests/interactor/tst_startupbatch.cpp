#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databaseupdateraction.h"
#include "interactor.h"
#include "interactorinitializer.h"
#include "interactorowner.h"
#include "testenvironment.h"
#include "workerthreadcontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTest>
#include <QThread>

using namespace Interactor::Action;

namespace {

struct Step
{
    QString name;
    QThread *thread = nullptr;
    // Whether the database file was at its place when the step ran.
    bool databaseFileThere = false;
};

class StepLog
{
public:
    void add(const QString &name)
    {
        QMutexLocker locker(&m_mutex);
        m_steps.append({name, QThread::currentThread(), QFileInfo::exists(DatabaseQueries::databasePath())});
    }
    QList<Step> steps() const
    {
        QMutexLocker locker(&m_mutex);
        return m_steps;
    }
    QStringList names() const
    {
        QStringList result;
        for (const Step &step : steps())
            result << step.name;
        return result;
    }

private:
    mutable QMutex m_mutex;
    QList<Step> m_steps;
};

StepLog stepLog;

// The facade's start as the program queues it, noting when it runs.
class ObservedInitializer : public IA_InteractorInitializer
{
protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override
    {
        stepLog.add(QStringLiteral("initializer"));
        IA_InteractorInitializer::runWithInteractor(interactor);
    }
};

// Any other start-up action of the user interface.
class OtherAction : public InteractorBase
{
protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &) override
    {
        stepLog.add(QStringLiteral("other"));
    }
};

} // namespace

class tst_StartUpBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void databaseCheckEndsBeforeTheFacadeStarts();
};

// The user interface queues the database check and the facade's start, both
// at start-up priority, among its other start-up actions, before the worker
// thread runs: the check ends before the start, and both run first.
void tst_StartUpBatch::databaseCheckEndsBeforeTheFacadeStarts()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!Interactor::Owner::exists());
    {
        // No plug-in takes this version: the check moves the file aside.
        InspectionConnection connection(DatabaseQueries::databasePath());
        QVERIFY(connection.exec(
            QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)")));
        QVERIFY(connection.exec(QStringLiteral("INSERT INTO version VALUES (4, 1, 'KOV')")));
    }

    Interactor::Owner *owner = Interactor::Owner::instance();
    owner->inqueueAction(new OtherAction);
    auto *databaseCheck = new IA_DatabaseUpdater(true);
    connect(
        databaseCheck, &IA_DatabaseUpdater::errorOccurred, databaseCheck,
        [] { stepLog.add(QStringLiteral("database check")); }, Qt::DirectConnection);
    owner->inqueueAction(databaseCheck);
    owner->inqueueAction(new ObservedInitializer);
    owner->inqueueAction(new OtherAction);

    QTRY_COMPARE_WITH_TIMEOUT(stepLog.steps().size(), 4, 10000);
    QCOMPARE(stepLog.names(),
             QStringList({QStringLiteral("database check"), QStringLiteral("initializer"),
                          QStringLiteral("other"), QStringLiteral("other")}));
    const QList<Step> steps = stepLog.steps();
    // Reported after the move: the file is out of the way before the start.
    QVERIFY(!steps.at(0).databaseFileThere);
    QVERIFY(!steps.at(1).databaseFileThere);
    for (const Step &step : steps)
        QCOMPARE(step.thread, owner->controller()->workerThread());

    // The start runs once.
    // A fixed wait: proves that the start runs once only.
    QTest::qWait(100);
    QCOMPARE(stepLog.names().count(QStringLiteral("initializer")), 1);
}

void tst_StartUpBatch::cleanupTestCase()
{
    // The worker thread must end before the process does: static clean-up
    // of the libraries it uses would race with its last events.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

QTEST_GUILESS_MAIN(tst_StartUpBatch)
#include "tst_startupbatch.moc"
