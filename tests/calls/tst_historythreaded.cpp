// The flat and grouped history changed from a worker thread, the way the
// history manager changes them, while this (GUI) thread shows them through
// testers and filters and another thread reads them: every change is
// announced in the models' thread, around the change, with no lock held.
#include "aggregatecallsmodel.h"
#include "callshistorymodelfilteredbynumber.h"
#include "historymodel.h"
#include "historytesting.h"
#include "missedcallsmodel.h"
#include "threadedmodeltesting.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace HistoryTesting;

// Builds a flat HistoryModel and a grouped AggregateCallsModel that share events through the
// grouped model's locker, puts a missed-calls proxy and a by-number filter on top, and watches all
// four with model testers. A worker thread then sets, adds, marks seen and deletes events on both
// base models, while a plain std::thread keeps reading rows and roles from them. Direct-connected
// slots count change signals emitted outside the thread that built the models, and
// LockedNotificationProbe counts notifications made while either locker is held; both counts must
// end at zero. The reader runs until the writer has finished, so it overlaps every change.
class tst_HistoryThreaded : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workerChangesWhileViewsRead();
};

void tst_HistoryThreaded::workerChangesWhileViewsRead()
{
    AggregateCallsModel grouped;
    HistoryModel flat;
    // Only the flat model is told at the end to mark every call seen, so the final check that all
    // grouped rows read as seen depends on this shared locker.
    flat.shareEventsWith(grouped.locker());
    MissedCallsModel missed;
    missed.setSourceModel(&grouped);
    // number(n) gives "+7495100" whenever n is a multiple of 5, so this filter always has rows to
    // follow (ids 5, 10, ..., 200 and later multiples of 15).
    CallsHistoryModelFilteredByNumber ofOneParty(&flat, QStringLiteral("+7495100"), nullptr);
    const auto mode = QAbstractItemModelTester::FailureReportingMode::QtTest;
    QAbstractItemModelTester flatTester(&flat, mode);
    QAbstractItemModelTester groupedTester(&grouped, mode);
    QAbstractItemModelTester missedTester(&missed, mode);
    QAbstractItemModelTester partyTester(&ofOneParty, mode);
    LockedNotificationProbe flatProbe(&flat, {flat.locker(), grouped.locker()});
    LockedNotificationProbe groupedProbe(&grouped, {flat.locker(), grouped.locker()});

    QThread *const modelThread = QThread::currentThread();
    int foreignNotifications = 0;
    for (QAbstractItemModel *model :
         {static_cast<QAbstractItemModel *>(&flat), static_cast<QAbstractItemModel *>(&grouped)}) {
        // A direct connection runs the slot in the emitting thread, so comparing currentThread()
        // here tells which thread announced the change.
        const auto check = [&] {
            if (QThread::currentThread() != modelThread)
                ++foreignNotifications;
        };
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, check, Qt::DirectConnection);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, check, Qt::DirectConnection);
        connect(model, &QAbstractItemModel::dataChanged, this, check, Qt::DirectConnection);
    }

    std::atomic<bool> writing {true};
    std::atomic<int> reads {0};
    // The reader takes every seventh row of both models and asks roles UserRole+1 to UserRole+11,
    // discarding the values; only a crash or a tester failure would show a problem.
    std::thread reader([&] {
        while (writing) {
            for (const QAbstractItemModel *model : {static_cast<const QAbstractItemModel *>(&flat),
                                                    static_cast<const QAbstractItemModel *>(&grouped)}) {
                const int rows = model->rowCount();
                for (int row = 0; row < rows; row += 7) {
                    const QModelIndex index = model->index(row, 0);
                    for (int role = Qt::UserRole + 1; role <= Qt::UserRole + 11; ++role)
                        index.data(role);
                }
            }
            ++reads;
        }
    });

    // n % 5 picks one of five parties, "+7495100" to "+7495104".
    const auto number = [](int n) {
        return QStringLiteral("+7495%1").arg(100 + n % 5);
    };
    WorkerThread writer([&] {
        HistoryEventPtrList_t events;
        // Ids 200 down to 1, so list index i holds id 200 - i; n % 3 picks the kind and every
        // fourth call starts seen.
        for (int n = 200; n > 0; --n)
            events << call(n, number(n), at(1 + n / 50, n % 24), CallEvent::CallKind(n % 3), n % 4 == 0);
        flat.setItems(events);
        grouped.setItems(events);
        for (int n = 201; n < 260; ++n) {
            const HistoryEventPtr_t event =
                call(n, number(n / 3), at(6, 12, n % 60), CallEvent::CallKind(n % 3));
            flat.addNewItem(event);
            grouped.addNewItemIfPossible(event);
            if (n % 5 == 0) {
                // For example, n = 205 marks seen the new call and events.at(55), the call with id
                // 145.
                const HistoryEventConstPtrList_t changed {event, events.at(n % 150)};
                flat.setSeenEvents(changed, true);
                grouped.updateEvents(changed);
            }
            if (n % 7 == 0) {
                // For example, n = 203 deletes id 200 from the first list, and n = 210 deletes id
                // 207, a call added earlier in this loop.
                flat.deleteEventsFromHistory(QList<int> {n - 3});
                grouped.deleteEventsFromHistoryIfPossible(QList<int> {n - 3});
            }
            if (n % 11 == 0)
                grouped.switchDeleteFlag(n % 4);
        }
        // The final pass marks every call seen, refreshes the grouped rows and removes whatever
        // the grouped model has flagged for deletion.
        flat.setSeenEventsByKind(HistoryEvent::Calls);
        grouped.updateEvents();
        grouped.deleteEventsFromHistoryIfPossible(grouped.getToDeleteHistoryList());
    });
    // This thread's event loop has to keep running while the writer works, because the changes are
    // announced in this thread.
    QVERIFY(writer.waitInEventLoop(60000));
    // The reader is stopped only after the writer is done, so its reads span the whole run.
    writing = false;
    reader.join();

    QVERIFY(reads > 0);
    QCOMPARE(foreignNotifications, 0);
    QCOMPARE(flatProbe.underLock, 0);
    QCOMPARE(groupedProbe.underLock, 0);
    // More than 50 notifications show the probe saw real traffic, so the zero counts above mean
    // something.
    QVERIFY(flatProbe.notifications > 50);
    // Every call seen at the end: the grouped rows read the shared flags.
    for (const QVariant &seen : column(grouped, AggregateHistoryModelBase::RoleEventSeen))
        QCOMPARE(seen.toBool(), true);
    int calls = 0;
    for (int row = 0; row < grouped.rowCount(); ++row)
        calls += grouped.index(row, 0).data(AggregateHistoryModelBase::RoleCount).toInt();
    // The grouped counts may add up to fewer calls than the flat rows, but never to more.
    QVERIFY(calls <= flat.rowCount());
}

QTEST_GUILESS_MAIN(tst_HistoryThreaded)
#include "tst_historythreaded.moc"
