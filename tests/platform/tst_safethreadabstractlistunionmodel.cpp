/*
 * Tests SafeThreadAbstractListUnionModel, which shows the rows of several source list models one
 * after another, in the order they were added. Before each test, init builds two TestListModels
 * and adds them to a fresh union under the names "a" and "b": A has three rows and B has two. The
 * two sources give one role number different names, and the union merges roles by name. It
 * translates role numbers both ways and tells each row's source through ModelIndexRole and
 * ModelNameRole. The tests check the row and offset lookups, the relay of source signals shifted
 * by the source's offset, announcements made in the union's thread when a worker changes the
 * sources, and that sources from another thread or null sources are refused and edits are refused.
 */
#include "safethreadabstractlistunionmodel.h"
#include "testlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A names kName "name" but B names it "number", so one number means different roles in the two
// sources.
constexpr int kName = Qt::UserRole + 1;
constexpr int kNumber = Qt::UserRole + 2;
constexpr int kPhoto = Qt::UserRole + 44;

// Returns the union's role number for a name, or -1 when the union has no role of that name.
int roleNamed(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}
} // namespace

class tst_SafeThreadAbstractListUnionModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyUnion();
    void rowsFollowTheSourcesInOrder();
    void rolesAreMergedByName();
    void aRoleTheSourceLacksIsInvalid();
    void relaysRowChangesShifted();
    void relaysDataChangesInUnionRoles();
    void sourcesChangedFromAWorkerThread();
    void refusesASourceInAnotherThread();
    void isReadOnly();

private:
    // Each test gets fresh objects from init, and cleanup destroys them in reverse order of
    // building.
    std::unique_ptr<TestListModel> m_a;
    std::unique_ptr<TestListModel> m_b;
    std::unique_ptr<SafeThreadAbstractListUnionModel> m_union;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_SafeThreadAbstractListUnionModel::init()
{
    m_a = std::make_unique<TestListModel>(QHash<int, QByteArray> {{kName, "name"}, {kNumber, "number"}});
    m_a->append({u"a0"_s, u"a1"_s, u"a2"_s});
    // B's "number" shares its name with A's "number" role, which has a different number, kNumber.
    m_b = std::make_unique<TestListModel>(QHash<int, QByteArray> {{kName, "number"}, {kPhoto, "photo"}});
    m_b->append({u"b0"_s, u"b1"_s});
    m_union = std::make_unique<SafeThreadAbstractListUnionModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_union.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Adding A and then B gives them row offsets 0 and 3.
    QVERIFY(m_union->addModel(m_a.get(), u"a"_s));
    QVERIFY(m_union->addModel(m_b.get(), u"b"_s));
}

void tst_SafeThreadAbstractListUnionModel::cleanup()
{
    // The tester goes first because it watches the union, and the union goes before the sources it
    // is connected to.
    m_tester.reset();
    m_union.reset();
    m_b.reset();
    m_a.reset();
}

void tst_SafeThreadAbstractListUnionModel::emptyUnion()
{
    SafeThreadAbstractListUnionModel empty;
    QAbstractItemModelTester tester(&empty, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(empty.rowCount(), 0);
    // The empty union has no row 0, so data on that invalid index returns an invalid QVariant.
    QVERIFY(!empty.data(empty.index(0, 0), SafeThreadAbstractListUnionModel::ModelNameRole).isValid());
    QVERIFY(empty.roleNames().isEmpty());
    int row = -1;
    QAbstractItemModel *model = nullptr;
    QVERIFY(!empty.getModelAndIndexByUnionIndex(0, row, model));
    // m_a exists here because init ran, but it was never added to this union, so its offset is -1.
    QCOMPARE(empty.getIndexOffsetByModel(m_a.get()), -1);
}

void tst_SafeThreadAbstractListUnionModel::rowsFollowTheSourcesInOrder()
{
    // Three rows from A and two from B make five rows; union row 2 is A's row 2, which answers
    // "name:a2".
    QCOMPARE(m_union->rowCount(), 5);
    const int name = roleNamed(*m_union, "name");
    QCOMPARE(m_union->data(m_union->index(2, 0), name).toString(), u"name:a2"_s);

    const QVariant source =
        m_union->data(m_union->index(3, 0), SafeThreadAbstractListUnionModel::ModelIndexRole);
    // The source's position comes back as a qint64, and union row 3 belongs to source 1, which is
    // B.
    QCOMPARE(source.metaType(), QMetaType::fromType<qint64>());
    QCOMPARE(source.toLongLong(), 1);
    QCOMPARE(m_union->data(m_union->index(3, 0), SafeThreadAbstractListUnionModel::ModelNameRole).toString(),
             u"b"_s);
    QCOMPARE(
        m_union->data(m_union->index(0, 0), SafeThreadAbstractListUnionModel::ModelIndexRole).toLongLong(),
        0);
    QVERIFY(!m_union->data(m_union->index(5, 0), SafeThreadAbstractListUnionModel::ModelIndexRole).isValid());
    QVERIFY(!m_union->index(5, 0).isValid());

    QCOMPARE(m_union->getIndexOffsetByModel(m_a.get()), 0);
    QCOMPARE(m_union->getIndexOffsetByModel(m_b.get()), 3);
    TestListModel stranger;
    QCOMPARE(m_union->getIndexOffsetByModel(&stranger), -1);

    int row = -1;
    QAbstractItemModel *model = nullptr;
    // Union row 4 lies past B's offset of 3, so it maps to B's row 1.
    QVERIFY(m_union->getModelAndIndexByUnionIndex(4, row, model));
    QCOMPARE(model, m_b.get());
    QCOMPARE(row, 1);
    // row is set to -7 so that the failed lookups can be seen to leave it untouched.
    row = -7;
    QVERIFY(!m_union->getModelAndIndexByUnionIndex(5, row, model));
    QVERIFY(!m_union->getModelAndIndexByUnionIndex(-1, row, model));
    QCOMPARE(row, -7);
}

void tst_SafeThreadAbstractListUnionModel::rolesAreMergedByName()
{
    const QHash<int, QByteArray> roles = m_union->roleNames();
    QCOMPARE(roles.value(SafeThreadAbstractListUnionModel::ModelIndexRole), "model_index");
    QCOMPARE(roles.value(SafeThreadAbstractListUnionModel::ModelNameRole), "model_name");
    QList<QByteArray> names = roles.values();
    std::sort(names.begin(), names.end());
    // The five distinct names are the two roles of the union itself and three source names,
    // because "number" is merged.
    QCOMPARE(names, QList<QByteArray>({"model_index", "model_name", "name", "number", "photo"}));
    // Four source roles were visited, one name twice: numbers 259..262 with one gap.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        QVERIFY2(it.key() >= Qt::UserRole + 1 && it.key() <= Qt::UserRole + 6, it.value().constData());

    const int number = roleNamed(*m_union, "number");
    // mapRoleToOrig takes the union role and a source's position: "number" is kNumber for A (0)
    // and kName for B (1), while an unknown number such as 4242 comes back unchanged.
    QCOMPARE(m_union->mapRoleToOrig(number, 0), kNumber);
    QCOMPARE(m_union->mapRoleToOrig(number, 1), kName);
    QCOMPARE(m_union->mapRoleToOrig(roleNamed(*m_union, "photo"), 1), kPhoto);
    QCOMPARE(m_union->mapRoleToOrig(4242, 1), 4242);

    // "number" is A's second role and B's first; each source answers its own.
    QCOMPARE(m_union->data(m_union->index(1, 0), number).toString(), u"number:a1"_s);
    // Union row 4 is B's row 1, and B answers the role under its own name, "number".
    QCOMPARE(m_union->data(m_union->index(4, 0), number).toString(), u"number:b1"_s);
}

void tst_SafeThreadAbstractListUnionModel::aRoleTheSourceLacksIsInvalid()
{
    // A has no "photo"; the union's number for it could mean anything to A.
    const int photo = roleNamed(*m_union, "photo");
    // A has no role named "photo", so the union answers with an invalid value instead of passing
    // the number on to A.
    QVERIFY(!m_union->data(m_union->index(0, 0), photo).isValid());
    // Union row 3 is B's row 0, which has the "photo" role.
    QCOMPARE(m_union->data(m_union->index(3, 0), photo).toString(), u"photo:b0"_s);
    // Nor does the union pass on roles it has no name for.
    QVERIFY(!m_union->data(m_union->index(0, 0), Qt::DisplayRole).isValid());
}

void tst_SafeThreadAbstractListUnionModel::relaysRowChangesShifted()
{
    // The probe checks that no relayed signal arrives while the union's lock or either source's
    // lock is held.
    LockedNotificationProbe probe(m_union.get(), {m_union->locker(), m_a->locker(), m_b->locker()});
    QSignalSpy inserted(m_union.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_union.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(m_union.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(m_union.get(), &QAbstractItemModel::modelReset);

    // Two rows at B's row 0 become union rows 3 and 4, because B's offset is 3; the union now has
    // seven rows.
    m_b->insertAt(0, {u"new0"_s, u"new1"_s});
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries the parent, the first row and the last row in that order.
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(m_union->data(m_union->index(3, 0), roleNamed(*m_union, "photo")).toString(), u"photo:new0"_s);

    // A's row 1 is also union row 1, because A's offset is 0; after it the union has six rows.
    m_a->removeAt(1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(removed.at(0).at(2).toInt(), 1);
    QCOMPARE(m_union->rowCount(), 6);

    m_b->moveRow(3, 0);
    QCOMPARE(moved.count(), 1);
    // A now has two rows, so B's offset is 2: the move from B row 3 to row 0 is relayed as source
    // row 5 and destination row 2.
    QCOMPARE(moved.at(0).at(1).toInt(), 2 + 3);
    QCOMPARE(moved.at(0).at(4).toInt(), 2 + 0);

    // A source reset is relayed as a reset of the union; A's single row plus B's four rows make
    // five, and B's offset drops to 1.
    m_a->resetTo({u"only"_s});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_union->rowCount(), 5);
    QCOMPARE(m_union->getIndexOffsetByModel(m_b.get()), 1);

    QCOMPARE(probe.underLock, 0);
    // Each of the four changes gives at least an about-to signal and a done signal.
    QVERIFY(probe.notifications >= 8);
}

void tst_SafeThreadAbstractListUnionModel::relaysDataChangesInUnionRoles()
{
    QSignalSpy changed(m_union.get(), &QAbstractItemModel::dataChanged);

    // B's row 1 is union row 4, and an empty role list stays empty in the relayed signal.
    m_b->setText(1, u"changed"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_union->index(4, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), m_union->index(4, 0));
    QVERIFY(changed.at(0).at(2).value<QList<int>>().isEmpty());

    // A source's own role numbers become the union's.
    emit m_b->dataChanged(m_b->index(0, 0), m_b->index(0, 0), {kName, kPhoto});
    QCOMPARE(changed.count(), 2);
    QList<int> roles = changed.at(1).at(2).value<QList<int>>();
    // Both lists are sorted because the order of the translated roles is not fixed.
    std::sort(roles.begin(), roles.end());
    QList<int> expected {roleNamed(*m_union, "number"), roleNamed(*m_union, "photo")};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(roles, expected);

    // A change of roles the union does not show is not relayed.
    emit m_b->dataChanged(m_b->index(0, 0), m_b->index(0, 0), {Qt::DecorationRole});
    // DecorationRole has no name in the union, so nothing is relayed and the count stays at 2.
    QCOMPARE(changed.count(), 2);
}

void tst_SafeThreadAbstractListUnionModel::sourcesChangedFromAWorkerThread()
{
    LockedNotificationProbe probe(m_union.get(), {m_union->locker(), m_a->locker(), m_b->locker()});
    QList<QThread *> announcingThreads;
    connect(m_union.get(), &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&] { announcingThreads.append(QThread::currentThread()); });

    // Each round leaves A with the same number of rows, unless it is a reset round, and gives B
    // one more row; two inserts per round make 100 announcements over 50 rounds.
    WorkerThread writer([&] {
        for (int round = 0; round < 50; ++round) {
            const QString tag = QString::number(round);
            m_a->append({tag});
            m_b->insertAt(0, {tag, tag});
            m_b->setText(1, tag + u"!"_s);
            m_a->removeAt(0);
            m_b->removeAt(0);
            if (round % 10 == 9)
                m_a->resetTo({tag});
        }
    });
    // The event loop keeps running because the relayed signals are delivered in this thread.
    QVERIFY(writer.waitInEventLoop(60000));

    QCOMPARE(m_union->rowCount(), m_a->rowCount() + m_b->rowCount());
    // B starts with two rows and gains one row in each of the 50 rounds.
    QCOMPARE(m_b->rowCount(), 2 + 50);
    QCOMPARE(announcingThreads, QList<QThread *>(100, QThread::currentThread()));
    QCOMPARE(probe.underLock, 0);
}

void tst_SafeThreadAbstractListUnionModel::refusesASourceInAnotherThread()
{
    TestListModel elsewhere;
    QThread thread;
    // The thread is never started; moving the model into it is enough to give it a different
    // thread from the union.
    elsewhere.moveToThread(&thread);
    QSignalSpy reset(m_union.get(), &QAbstractItemModel::modelReset);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused.*another thread"_s));
    QVERIFY(!m_union->addModel(&elsewhere, u"elsewhere"_s));
    // A refused source causes no reset and adds no rows.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(m_union->rowCount(), 5);
    QVERIFY(!m_union->addModel(nullptr, u"none"_s));
}

void tst_SafeThreadAbstractListUnionModel::isReadOnly()
{
    const QModelIndex first = m_union->index(0, 0);
    // Every edit on the union is refused, itemData returns an empty map, and A's first row stays
    // "a0".
    QVERIFY(!m_union->buddy(first).isValid());
    QVERIFY(!m_union->setData(first, u"x"_s));
    QVERIFY(!m_union->insertRows(0, 1));
    QVERIFY(!m_union->removeRows(0, 1));
    QVERIFY(!m_union->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    QVERIFY(m_union->itemData(first).isEmpty());
    QCOMPARE(m_a->items().value(0), u"a0"_s);
}

QTEST_GUILESS_MAIN(tst_SafeThreadAbstractListUnionModel)
#include "tst_safethreadabstractlistunionmodel.moc"
