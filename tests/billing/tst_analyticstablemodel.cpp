// The per-workplace call counts of a report as QML reads them: five roles per
// row whatever the column, checked by Qt's model tester through resets.
#include "analyticstablemodel.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <QTest>

class tst_AnalyticsTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesOfARow_data();
    void rolesOfARow();
    void readsOnlyItsOwnRows();
    void newDataReplacesAllRows();
};

void tst_AnalyticsTableModel::rolesOfARow_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    // Roles 257 to 261 are Qt::UserRole + 1 to + 5 and give the row's name, id, incoming, outgoing
    // and missed in that order. 256 and 262 fall just outside that range, and Qt::DisplayRole is
    // not served at all.
    QTest::newRow("name") << 257 << 0 << QVariant(u"Reception"_qs);
    QTest::newRow("workplace id") << 258 << 0 << QVariant(u"123"_qs);
    QTest::newRow("incoming") << 259 << 0 << QVariant(3);
    // The column is ignored: column 4 still gives the outgoing count 4 of row 0.
    QTest::newRow("outgoing, any column") << 260 << 4 << QVariant(4);
    QTest::newRow("missed") << 261 << 2 << QVariant(1);
    QTest::newRow("below the roles") << 256 << 0 << QVariant();
    QTest::newRow("above the roles") << 262 << 0 << QVariant();
    QTest::newRow("display") << int(Qt::DisplayRole) << 0 << QVariant();
}

void tst_AnalyticsTableModel::rolesOfARow()
{
    QFETCH(int, role);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    AnalyticsTableModel model(nullptr);
    // The tester checks the model's consistency on each change and turns any problem into a test
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Two rows are loaded, but only row 0 is read.
    model.setModelData({{u"Reception"_qs, u"123"_qs, 3, 4, 1}, {u"Others"_qs, u"others"_qs, 0, 2, 0}});
    QCOMPARE(model.data(model.index(0, column), role), value);
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray> {
                 {257, "name"}, {258, "aname_id"}, {259, "incoming"}, {260, "outgoing"}, {261, "missed"}}));
}

void tst_AnalyticsTableModel::readsOnlyItsOwnRows()
{
    AnalyticsTableModel model(nullptr);
    QCOMPARE(model.rowCount(), 0);
    // Five columns even while there are no rows.
    QCOMPARE(model.columnCount(), 5);
    model.setModelData({{u"Reception"_qs, u"123"_qs, 3, 4, 1}});
    // Row 1 is one past the end of a one-row model.
    QVERIFY(!model.data(model.index(1, 0), 257).isValid());
    QVERIFY(!model.data(QModelIndex(), 257).isValid());
    // An index of a longer list is no way past the end.
    const QStringListModel longer({u"a"_qs, u"b"_qs});
    // Row 1 is valid in the string list model but has no row here.
    QVERIFY(!model.data(longer.index(1), 257).isValid());
    // A table, not a tree.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

void tst_AnalyticsTableModel::newDataReplacesAllRows()
{
    AnalyticsTableModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    int resets = 0;
    // Counts resets to show that each call replaces the rows wholesale rather than patching them.
    connect(&model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    model.setModelData({{u"A"_qs, u"1"_qs, 1, 1, 1}, {u"B"_qs, u"2"_qs, 2, 2, 2}});
    model.setModelData({{u"C"_qs, u"3"_qs, 7, 8, 9}});
    // One reset per setModelData call, so 2 for two calls.
    QCOMPARE(resets, 2);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0), 257), QVariant(u"C"_qs));
    QCOMPARE(model.data(model.index(0, 0), 261), QVariant(9));
    // An empty list leaves the model with no rows.
    model.setModelData({});
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_AnalyticsTableModel)
#include "tst_analyticstablemodel.moc"
