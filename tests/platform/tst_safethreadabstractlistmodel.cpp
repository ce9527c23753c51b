/*
 * Tests TestListModel, a list model that guards its rows with a read/write lock reached through
 * locker(). The checks cover its shape as a flat one-column list, and that the edits it does not
 * offer are refused and change nothing. Reads through itemData and match, and a drop that replaces
 * an item, must not deadlock on that lock. Notifications must be emitted outside it, as
 * LockedNotificationProbe counts. A change made from a worker thread is announced in the model's
 * own thread before the rows change, and the call returns only once the change is done. A model
 * living in a finished thread drops the change instead of blocking.
 */
#include "testlistmodel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

class tst_SafeThreadAbstractListModel : public QObject
{
    Q_OBJECT

private slots:
    void index_data();
    void index();
    void shapeOfAList();
    void flags();
    void editsTheSubclassDoesNotOfferChangeNothing();
    void itemDataReadsTheSubclassUnderTheReadLock();
    void dropReplacingItemsDoesNotDeadlock();
    void notificationsAreEmittedWithoutTheLock();
    void changesFromAnotherThreadAreAnnouncedInTheModelThread();
    void writerThreadChangesWhileReaderReads();
    void aChangeForAFinishedThreadIsRefused();
};

// The model under test holds three rows, so rows 0 to 2 are valid, while row 3, row -1 and any
// column other than 0 give an invalid index.
void tst_SafeThreadAbstractListModel::index_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("valid");

    QTest::newRow("last row") << 2 << 0 << true;
    QTest::newRow("first row") << 0 << 0 << true;
    QTest::newRow("past the end") << 3 << 0 << false;
    QTest::newRow("negative row") << -1 << 0 << false;
    QTest::newRow("second column") << 0 << 1 << false;
    QTest::newRow("negative column") << 0 << -1 << false;
}

void tst_SafeThreadAbstractListModel::index()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, valid);

    TestListModel model;
    model.append({u"a"_s, u"b"_s, u"c"_s});
    const QModelIndex index = model.index(row, column);
    QCOMPARE(index.isValid(), valid);
    if (valid) {
        QCOMPARE(index.row(), row);
        QCOMPARE(index.column(), column);
        // A flat list has no per-item pointer to store, so each valid index carries a null
        // internal pointer.
        QCOMPARE(index.internalPointer(), nullptr);
    }
    // No index has children, so none is a parent of another.
    QVERIFY(!model.index(0, 0, model.index(0, 0)).isValid());
}

void tst_SafeThreadAbstractListModel::shapeOfAList()
{
    TestListModel model;
    // The tester is attached before append, so it also checks the signals that append emits;
    // QtTest mode turns each failure it finds into a failure of this test function.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The root has one column and no children while empty, and it has children after the append;
    // each item has zero columns and no children of its own.
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.hasChildren());
    model.append({u"a"_s, u"b"_s, u"c"_s});
    QVERIFY(model.hasChildren());

    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.columnCount(first), 0);
    QVERIFY(!model.hasChildren(first));
    QVERIFY(!model.parent(first).isValid());
    // With an invalid index as the base, sibling still resolves against the root and gives row 2.
    QCOMPARE(model.sibling(2, 0, first), model.index(2, 0));
    QCOMPARE(model.sibling(2, 0, QModelIndex()), model.index(2, 0));
    QVERIFY(!model.sibling(3, 0, first).isValid());
}

void tst_SafeThreadAbstractListModel::flags()
{
    TestListModel model;
    model.append({u"a"_s});
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemNeverHasChildren));
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEnabled));
    // Only items get ItemNeverHasChildren, because the invalid root index is the one parent that
    // holds rows.
    QVERIFY(!model.flags(QModelIndex()).testFlag(Qt::ItemNeverHasChildren));
}

void tst_SafeThreadAbstractListModel::editsTheSubclassDoesNotOfferChangeNothing()
{
    TestListModel model;
    model.append({u"a"_s, u"b"_s});
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

    // Each of these calls must return false or do nothing: sort and fetchMore have no effect and
    // canFetchMore stays false, which the unchanged items and the empty rowsMoved spy confirm
    // below.
    QVERIFY(!model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    QVERIFY(!model.moveColumns(QModelIndex(), 0, 1, QModelIndex(), 1));
    QVERIFY(!model.insertRows(0, 1));
    QVERIFY(!model.removeRows(0, 1));
    QVERIFY(!model.setHeaderData(0, Qt::Horizontal, u"x"_s));
    model.sort(0);
    model.fetchMore(QModelIndex());
    QVERIFY(!model.canFetchMore(QModelIndex()));

    QCOMPARE(model.items(), QStringList({u"a"_s, u"b"_s}));
    QCOMPARE(moved.count(), 0);
}

void tst_SafeThreadAbstractListModel::itemDataReadsTheSubclassUnderTheReadLock()
{
    TestListModel model;
    model.append({u"a"_s});
    // itemData holds the read lock when it calls data, which takes it again.
    const QMap<int, QVariant> roles = model.itemData(model.index(0, 0));
    QCOMPARE(roles.value(Qt::DisplayRole).toString(), u"a"_s);

    // match reads each row through data as well, and starting from row 0 it finds exactly one "a".
    const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, u"a"_s);
    QCOMPARE(found.size(), 1);
}

void tst_SafeThreadAbstractListModel::dropReplacingItemsDoesNotDeadlock()
{
    TestListModel model;
    model.append({u"a"_s, u"b"_s, u"c"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // mimeData returns an object the caller owns, so the unique_ptr frees it at the end of the
    // test.
    const std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(0, 0)}));
    QVERIFY(dragged);
    // A drop on an item replaces its data: the drop reads the model and sets
    // data through setData, which must not meet a write lock of its own thread.
    QVERIFY(model.dropMimeData(dragged.get(), Qt::CopyAction, -1, -1, model.index(2, 0)));
    // The data of row 0 is dropped onto row 2, so ["a","b","c"] becomes ["a","b","a"] without
    // adding a row.
    QCOMPARE(model.items(), QStringList({u"a"_s, u"b"_s, u"a"_s}));

    // The drop is refused for null data, for a link action, and for data that holds only plain
    // text.
    QVERIFY(!model.dropMimeData(nullptr, Qt::CopyAction, -1, -1, model.index(2, 0)));
    QVERIFY(!model.dropMimeData(dragged.get(), Qt::LinkAction, -1, -1, model.index(2, 0)));
    QMimeData foreign;
    foreign.setText(u"x"_s);
    QVERIFY(!model.dropMimeData(&foreign, Qt::CopyAction, -1, -1, model.index(2, 0)));
}

void tst_SafeThreadAbstractListModel::notificationsAreEmittedWithoutTheLock()
{
    TestListModel model;
    // The probe watches the model's signals and also records how many of them arrive while the
    // given lock is held.
    LockedNotificationProbe probe(&model, {model.locker()});

    model.append({u"a"_s, u"b"_s});
    model.setText(0, u"z"_s);
    model.moveRow(0, 2);
    model.removeAt(0);
    model.resetTo({u"r"_s});

    // Nine fits an about-to signal and a done signal for each of append, moveRow, removeAt and
    // resetTo, plus one dataChanged for setText.
    QCOMPARE(probe.notifications, 9);
    QCOMPARE(probe.underLock, 0);
}

void tst_SafeThreadAbstractListModel::changesFromAnotherThreadAreAnnouncedInTheModelThread()
{
    TestListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QList<QThread *> announcingThreads;
    QList<int> rowCountsBeforeInsert;
    // The `this` context runs the lambda in the test's thread, where it records the emitting
    // thread and the row count as they stand just before each insert.
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, [&] {
        announcingThreads.append(QThread::currentThread());
        rowCountsBeforeInsert.append(model.rowCount());
    });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&] { announcingThreads.append(QThread::currentThread()); });

    QStringList seenByWriter;
    // The writer runs the lambda in another thread. waitInEventLoop keeps this thread's event loop
    // running, which the announcements need: they are made here while the writer waits for them.
    WorkerThread writer([&] {
        model.append({u"a"_s});
        // The change is complete when the call returns: the writer reads it.
        seenByWriter = model.items();
        model.append({u"b"_s});
    });
    QVERIFY(writer.waitInEventLoop(10000));

    QCOMPARE(seenByWriter, QStringList({u"a"_s}));
    QCOMPARE(model.items(), QStringList({u"a"_s, u"b"_s}));
    // Announced in the view's thread, before the container changed.
    QCOMPARE(announcingThreads, QList<QThread *>(4, QThread::currentThread()));
    // Row counts of 0 and then 1 show that each announcement came before its row was added.
    QCOMPARE(rowCountsBeforeInsert, QList<int>({0, 1}));
}

void tst_SafeThreadAbstractListModel::writerThreadChangesWhileReaderReads()
{
    // The two roles are numbered UserRole + 1 and UserRole + 2; the reader checks the first one
    // against the display text.
    TestListModel model({{Qt::UserRole + 1, "name"}, {Qt::UserRole + 2, "number"}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // An empty lock list makes the probe only count notifications; underLock is not checked in
    // this test.
    LockedNotificationProbe probe(&model, {});

    constexpr int kRounds = 400;
    std::atomic<bool> writing {true};
    std::atomic<int> inconsistentReads {0};
    std::atomic<int> reads {0};

    WorkerThread reader([&] {
        // Bounded: the writer ends in a bounded number of rounds, and the
        // count bounds the loop should it not.
        for (int i = 0; i < 1000000 && writing.load(); ++i) {
            // The read lock is held for the whole pass, so the row count and every data call see
            // one state, with no writer change landing mid-pass.
            QReadLocker lock(model.locker());
            const int rows = model.rowCount();
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = model.index(row, 0);
                const QString text = model.data(index).toString();
                const QString name = model.data(index, Qt::UserRole + 1).toString();
                // The role named "name" must read "name:" followed by the display text of the same
                // row; an invalid index, an empty text or a mismatch counts as inconsistent.
                if (!index.isValid() || text.isEmpty() || name != u"name:"_s + text)
                    ++inconsistentReads;
            }
            // Both calls run while this thread already holds the read lock, so they re-enter it.
            model.roleNames();
            model.itemData(model.index(0, 0));
            ++reads;
        }
    });
    WorkerThread writer([&] {
        // Each round appends three rows, moves the last row to the front and removes two from row
        // 1, which leaves one row more than before. Rounds 24, 49, … 399 reset the model to a
        // single row.
        for (int round = 0; round < kRounds; ++round) {
            const QString tag = QString::number(round);
            model.append({tag + u"a"_s, tag + u"b"_s, tag + u"c"_s});
            model.setText(0, tag + u"z"_s);
            model.moveRow(model.rowCount() - 1, 0);
            model.removeAt(1, 2);
            if (round % 25 == 24)
                model.resetTo({tag});
        }
    });

    // The reader stops only once writing turns false, so the writer must finish first.
    QVERIFY(writer.waitInEventLoop(60000));
    writing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    QVERIFY(reads.load() > 0);
    QCOMPARE(inconsistentReads.load(), 0);
    // Round 399 is a reset round, so the model ends with one row; 1 + (400 % 25) = 1 + 0 = 1.
    QCOMPARE(model.rowCount(), 1 + (kRounds % 25));
    // Each round makes at least four notifications, so the count must exceed 1600.
    QVERIFY(probe.notifications > kRounds * 4);
}

void tst_SafeThreadAbstractListModel::aChangeForAFinishedThreadIsRefused()
{
    // The thread is started, asked to quit and waited on, so it has run and ended before the model
    // moves into it.
    QThread finished;
    finished.start();
    finished.quit();
    QVERIFY(finished.wait(10000));
    TestListModel model;
    model.moveToThread(&finished);

    // ignoreMessage must come before the call, and the test fails if the critical message never
    // appears.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"has finished; change dropped"_s));
    model.append({u"a"_s}); // returns instead of waiting forever
    // The dropped append leaves the model empty.
    QCOMPARE(model.rowCount(), 0);
}

// The GUI-less main builds only a QCoreApplication, which is enough for these models and threads.
QTEST_GUILESS_MAIN(tst_SafeThreadAbstractListModel)
#include "tst_safethreadabstractlistmodel.moc"
