// The facade the worker thread builds for each of its runs: it goes as that
// run ends, and with it whatever waits on it, even with no event loop left
// in the ending thread to delete things later.
#include "accessor.h"
#include "interactor.h"
#include "interactorfactory.h"
#include "workerthreadcontroller.h"

#include <QPointer>
#include <QRunnable>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

class tst_FacadePerRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void facadeGoesAsItsRunEnds();
};

void tst_FacadePerRun::facadeGoesAsItsRunEnds()
{
    WorkerThread::Controller controller;
    Interactor::AccessorFactory accessors;
    connect(
        &controller, &WorkerThread::Controller::started, &controller,
        [&controller, &accessors] { Interactor::Factory::createInThread(&controller, &accessors); },
        Qt::DirectConnection);
    QSignalSpy started(&controller, &WorkerThread::Controller::started);
    std::atomic<int> facadesSeen {0};
    std::atomic<int> facadesGone {0};
    std::atomic<int> waitersGone {0};

    for (int run = 1; run <= 2; ++run) {
        controller.start();
        QTRY_COMPARE(started.count(), run);
        // Runs after the facade's creator, which started() handed over first.
        const QSharedPointer<Interactor::Accessor> accessor = accessors.create();
        controller.execute(QRunnable::create([accessor, &facadesSeen, &facadesGone, &waitersGone] {
            const QPointer<Interactor::Interactor> facade = accessor->interactor();
            if (!facade)
                return;
            connect(facade, &QObject::destroyed, [&facadesGone] { ++facadesGone; });
            // Lives on the worker thread until the facade goes, as an action
            // that outlives its run does.
            auto *waiter = new QObject;
            connect(facade, &QObject::destroyed, waiter, &QObject::deleteLater);
            connect(waiter, &QObject::destroyed, [&waitersGone] { ++waitersGone; });
            ++facadesSeen;
        }));
        QTRY_COMPARE(facadesSeen.load(), run);
        QCOMPARE(facadesGone.load(), run - 1);

        controller.stop();
        QCOMPARE(facadesGone.load(), run);
        QCOMPARE(waitersGone.load(), run);
    }
}

QTEST_MAIN(tst_FacadePerRun)
#include "tst_facadeperrun.moc"
