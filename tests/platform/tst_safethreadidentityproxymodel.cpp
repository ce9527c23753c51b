/*
 * Tests SafeThreadIdentityProxyModel, a proxy that shows a TestListModel row for row and guards
 * itself with its own lock. The proxy must mirror the source's rows, data and index mapping, and
 * follow the source's later changes. Setting a new source is announced by one reset outside the
 * lock, setting the same source again does nothing, and the old source is left behind. Edits reach
 * the source while the proxy's lock is not held. The proxy can be built through its meta-object. A
 * reader thread that takes the proxy's lock and then the source's sees consistent rows while a
 * writer thread changes the source.
 */
#include "safethreadidentityproxymodel.h"
#include "testlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

class tst_SafeThreadIdentityProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void mirrorsTheSource();
    void settingTheSourceIsAnnouncedOnceWithoutTheLock();
    void editsReachTheSourceWithoutTheProxyLock();
    void builtByTheMetaObject();
    void readerThreadWhileTheSourceChanges();
};

void tst_SafeThreadIdentityProxyModel::mirrorsTheSource()
{
    TestListModel source;
    source.append({u"a"_s, u"b"_s});
    SafeThreadIdentityProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tester is attached before the source is set, so it also checks the reset that setting
    // the source causes.
    proxy.setSourceModel(&source);

    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.data(proxy.index(1, 0)).toString(), u"b"_s);
    QCOMPARE(proxy.mapToSource(proxy.index(1, 0)), source.index(1, 0));
    QCOMPARE(proxy.mapFromSource(source.index(0, 0)), proxy.index(0, 0));
    // match starts at row 0 and finds "b" at row 1 of the proxy.
    QCOMPARE(proxy.match(proxy.index(0, 0), Qt::DisplayRole, u"b"_s).value(0), proxy.index(1, 0));

    // After these three calls the rows go from [a,b] to [a,x,b], then [y,x,b], then [y,x].
    source.insertAt(1, {u"x"_s});
    source.setText(0, u"y"_s);
    source.removeAt(2);
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.data(proxy.index(1, 0)).toString(), u"x"_s);
    QCOMPARE(proxy.data(proxy.index(0, 0)).toString(), u"y"_s);
}

void tst_SafeThreadIdentityProxyModel::settingTheSourceIsAnnouncedOnceWithoutTheLock()
{
    TestListModel first;
    first.append({u"a"_s});
    TestListModel second;
    second.append({u"b"_s, u"c"_s});
    SafeThreadIdentityProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    LockedNotificationProbe probe(&proxy, {proxy.locker()});
    QSignalSpy aboutToReset(&proxy, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy sourceChanged(&proxy, &QAbstractProxyModel::sourceModelChanged);

    // The third call repeats the second source, so it causes no reset and no sourceModelChanged;
    // each spy counts 2.
    proxy.setSourceModel(&first);
    proxy.setSourceModel(&second);
    proxy.setSourceModel(&second);

    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(sourceChanged.count(), 2);
    QCOMPARE(probe.underLock, 0);
    QCOMPARE(proxy.rowCount(), 2);

    // The old source no longer reaches the proxy.
    first.append({u"z"_s});
    // The append to the first source adds nothing to the proxy, which still shows the second
    // source's two rows.
    QCOMPARE(proxy.rowCount(), 2);
}

void tst_SafeThreadIdentityProxyModel::editsReachTheSourceWithoutTheProxyLock()
{
    TestListModel source;
    source.append({u"a"_s});
    SafeThreadIdentityProxyModel proxy;
    proxy.setSourceModel(&source);
    // The probe watches the proxy's signals while checking both the proxy's lock and the source's
    // lock.
    LockedNotificationProbe probe(&proxy, {proxy.locker(), source.locker()});

    // The test source has no insertRows of its own, so the proxy answers as
    // the source does; setData goes through and is announced by both.
    QVERIFY(!proxy.insertRows(0, 1));
    QVERIFY(!proxy.removeRows(0, 1));
    QVERIFY(proxy.setData(proxy.index(0, 0), u"b"_s));
    QCOMPARE(source.items(), QStringList({u"b"_s}));
    // The refused insert and remove are not counted; the probe sees a single notification.
    QCOMPARE(probe.notifications, 1);
    QCOMPARE(probe.underLock, 0);

    SafeThreadIdentityProxyModel empty;
    // A proxy with no source refuses insertRows and has no rows.
    QVERIFY(!empty.insertRows(0, 1));
    QCOMPARE(empty.rowCount(), 0);
}

void tst_SafeThreadIdentityProxyModel::builtByTheMetaObject()
{
    // newInstance succeeds only through an invokable constructor and returns null otherwise, which
    // would make the qobject_cast fail; the object has no parent, so the unique_ptr owns it.
    std::unique_ptr<QObject> built(SafeThreadIdentityProxyModel::staticMetaObject.newInstance());
    QVERIFY(qobject_cast<SafeThreadIdentityProxyModel *>(built.get()));
    QCOMPARE(built->parent(), nullptr);
}

void tst_SafeThreadIdentityProxyModel::readerThreadWhileTheSourceChanges()
{
    TestListModel source;
    SafeThreadIdentityProxyModel proxy;
    proxy.setSourceModel(&source);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    std::atomic<bool> writing {true};
    std::atomic<int> inconsistentReads {0};
    WorkerThread reader([&] {
        for (int i = 0; i < 1000000 && writing.load(); ++i) {
            // Outer lock first, then the source's: the order every reader keeps.
            QReadLocker proxyLock(proxy.locker());
            QReadLocker sourceLock(source.locker());
            const int rows = proxy.rowCount();
            for (int row = 0; row < rows; ++row)
                if (proxy.data(proxy.index(row, 0)).toString().isEmpty())
                    ++inconsistentReads;
        }
    });
    WorkerThread writer([&] {
        // Each round appends two rows and removes one, so after 100 rounds the source holds 100
        // rows.
        for (int round = 0; round < 100; ++round) {
            source.append({QString::number(round), u"x"_s});
            source.removeAt(0);
        }
    });
    // The writer must finish before writing turns false, which is what lets the reader's loop end.
    QVERIFY(writer.waitInEventLoop(60000));
    writing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    QCOMPARE(inconsistentReads.load(), 0);
    QCOMPARE(proxy.rowCount(), 100);
}

QTEST_GUILESS_MAIN(tst_SafeThreadIdentityProxyModel)
#include "tst_safethreadidentityproxymodel.moc"
