// The picker's list of (value, display text) rows with a current row.
#include "drumlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
const DrumListModel::ModelData kThree {{u"1"_qs, u"UDP"_qs}, {u"2"_qs, u"TCP"_qs}, {u"3"_qs, u"TLS"_qs}};
} // namespace

class tst_DrumListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesAndRows();
    void currentIndex_data();
    void currentIndex();
    void currentValue();
    void newRowsKeepTheCurrentRow();
    void valueSet();
};

// Every test slot builds its own model, so neither rows nor a current row carry over from one test
// to the next.
void tst_DrumListModel::rolesAndRows()
{
    DrumListModel model;
    // The tester checks the model's item-model contract on every change while it lives and reports
    // any break as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy count(&model, &DrumListModel::countChanged);
    model.setModelData(kThree);
    // Loading the rows resets the model once and announces the count once, as it goes from 0 to 3.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(count.size(), 1);
    QCOMPARE(model.rowCount(), 3);
    // There are two roles: the text under Qt::DisplayRole, named "display", and the value under
    // 257, which is Qt::UserRole + 1, named "value".
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray> {{Qt::DisplayRole, "display"}, {257, "value"}}));
    QCOMPARE(model.index(1, 0).data(Qt::DisplayRole).toString(), u"TCP"_qs);
    QCOMPARE(model.index(1, 0).data(257).toString(), u"2"_qs);
    // Role 258 has no data: the result is an invalid variant, not an empty string.
    QVERIFY(!model.index(1, 0).data(258).isValid());
    // Row 3 is one past the last of three rows, so it yields an invalid variant rather than
    // failing.
    QVERIFY(!model.data(model.index(3, 0), Qt::DisplayRole).isValid());
    // The same rows again still reset: a picker shows what it is given.
    model.setModelData(kThree);
    QCOMPARE(reset.size(), 2);
    // The count stays at 3, so countChanged is not emitted a second time, even though the model
    // resets again.
    QCOMPARE(count.size(), 1);
}

// Each row gives the current index before the set, the index that is set, the index expected
// afterwards, and how many currentIndexChanged signals that set emits.
void tst_DrumListModel::currentIndex_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("told");

    QTest::newRow("a row") << 1 << 2 << 2 << 1;
    // Setting the row that is already current emits nothing.
    QTest::newRow("the current row again") << 1 << 1 << 1 << 0;
    // Out of range stores none and says so, also from none.
    QTest::newRow("beyond the rows") << 1 << 7 << -1 << 1;
    QTest::newRow("before the rows") << 1 << -5 << -1 << 1;
    QTest::newRow("beyond the rows, none current") << -1 << 7 << -1 << 1;
    // Going from row 0 to -1 clears the current row and announces it once.
    QTest::newRow("none") << 0 << -1 << -1 << 1;
}

void tst_DrumListModel::currentIndex()
{
    QFETCH(int, from);
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(int, told);
    DrumListModel model;
    model.setModelData(kThree);
    // The starting row is set before the spy exists, so only the change under test is counted.
    model.setCurrentIndex(from);
    QSignalSpy changed(&model, &DrumListModel::currentIndexChanged);
    // Going through setProperty shows that currentIndex is a writable Qt property and not only a
    // C++ setter.
    model.setProperty("currentIndex", index);
    QCOMPARE(model.currentIndex(), expected);
    QCOMPARE(changed.size(), told);
    // With no current row, both the current value and the display text are null strings; otherwise
    // they follow the row, so an expected index of 2 gives "3" and "TLS".
    QCOMPARE(model.currentValue(), expected < 0 ? QString() : kThree.at(expected).first);
    QCOMPARE(model.property("currentDisplayText").toString(),
             expected < 0 ? QString() : kThree.at(expected).second);
}

void tst_DrumListModel::currentValue()
{
    DrumListModel model;
    model.setModelData(kThree);
    QSignalSpy changed(&model, &DrumListModel::currentIndexChanged);
    // The value "3" selects row 2, the row that holds that value.
    model.setProperty("currentValue", u"3"_qs);
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(changed.size(), 1);
    // Setting the value of the row that is already current emits nothing.
    model.setCurrentValue(u"3"_qs);
    QCOMPARE(changed.size(), 1);
    // A value no row has changes nothing.
    model.setCurrentValue(u"9"_qs);
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(changed.size(), 1);
    // The first row with the value.
    model.setModelData({{u"a"_qs, u"first"_qs}, {u"b"_qs, u"x"_qs}, {u"a"_qs, u"second"_qs}});
    model.setCurrentValue(u"a"_qs);
    QCOMPARE(model.currentIndex(), 0);
}

// Replacing the rows keeps the row number; a row the new list does not have
// gives empty current texts until a row is chosen again.
void tst_DrumListModel::newRowsKeepTheCurrentRow()
{
    DrumListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelData(kThree);
    model.setCurrentIndex(2);
    QSignalSpy changed(&model, &DrumListModel::currentIndexChanged);
    // The new list has as many rows as the old one, so index 2 still exists and now means ("9",
    // "Nine").
    model.setModelData({{u"7"_qs, u"Seven"_qs}, {u"8"_qs, u"Eight"_qs}, {u"9"_qs, u"Nine"_qs}});
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(model.currentValue(), u"9"_qs);
    // The current texts are told again.
    QCOMPARE(changed.size(), 1);
    // With a single row, index 2 stays stored even though it lies beyond the rows, and the current
    // value and text become empty.
    model.setModelData({{u"7"_qs, u"Seven"_qs}});
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(model.currentValue(), QString());
    QCOMPARE(model.currentDisplayText(), QString());
}

void tst_DrumListModel::valueSet()
{
    DrumListModel model;
    // Before any rows are loaded, the set is empty.
    QCOMPARE(model.valueSet(), QSet<QString>());
    model.setModelData(kThree);
    // The set is built from each row's value, never from its display text.
    QCOMPARE(model.valueSet(), (QSet<QString> {u"1"_qs, u"2"_qs, u"3"_qs}));
}

QTEST_GUILESS_MAIN(tst_DrumListModel)

#include "tst_drumlistmodel.moc"
