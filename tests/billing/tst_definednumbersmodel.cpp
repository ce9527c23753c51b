// The caller numbers a workplace may present: what a row shows, the current
// row the profile and its page follow, and replacing the list.
#include "definednumbersmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Both office constants are plain numbers. kDevice is a pseudo-number that the model names in
// words rather than formatting.
const QString kOffice = QStringLiteral("+74951230100");
const QString kSales = QStringLiteral("+74951230101");
const QString kDevice = QStringLiteral("device_customer_numbers");
} // namespace

class tst_DefinedNumbersModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowShowsItsNumber_data();
    void rowShowsItsNumber();
    void currentRow_data();
    void currentRow();
    void sameListChangesNothing();
    void newListTellsTheCurrentTextsAgain();
};

// Each row pairs a stored number with the name the model must show for it. Plain numbers are
// formatted after the country code, e.g. "+74951230100" becomes "+7 (495) 123-01-00".
void tst_DefinedNumbersModel::rowShowsItsNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("numbers on the equipment") << kDevice << QStringLiteral("On the equipment");
    QTest::newRow("the operator's default")
        << QStringLiteral("default_zel") << QStringLiteral("Default ZEL number");
    QTest::newRow("a Moscow number") << kOffice << QStringLiteral("+7 (495) 123-01-00");
    QTest::newRow("an international number")
        << QStringLiteral("+1 212 555 12 34") << QStringLiteral("+1 (212) 555-12-34");
    // Exact words only: the pseudo-numbers in other letters are texts as given.
    QTest::newRow("pseudo-number in capitals")
        << QStringLiteral("DEFAULT_ZEL") << QStringLiteral("DEFAULT_ZEL");
    // An empty number gets an empty name, not a formatted one.
    QTest::newRow("empty") << QString() << QString();
}

// The number under test goes into row 1, behind kSales, so a lookup that only ever answered row 0
// would fail.
void tst_DefinedNumbersModel::rowShowsItsNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    DefinedNumbersModel model;
    // The tester checks the model's contract on every change and fails the test through QtTest on
    // any breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDefinedNumbers({kSales, number});

    QCOMPARE(model.rowCount(), 2);
    const QModelIndex row = model.index(1, 0);
    QCOMPARE(row.data(DefinedNumbersModel::DefinedNumberNameRole).toString(), name);
    QCOMPARE(row.data(DefinedNumbersModel::DefinedNumberValueRole).toString(), number);
    // Only the named roles carry data; the display role stays empty.
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    // 257 and 258 are Qt::UserRole + 1 and + 2, so the role numbers QML binds to are pinned as
    // well as their names.
    QCOMPARE(model.roleNames().value(257), QByteArray("defined_number_name"));
    QCOMPARE(model.roleNames().value(258), QByteArray("defined_number_value"));

    // Matching is by exact value, so even the empty entry is found: "" selects row 1 here. In
    // currentRow, where the list has no empty entry, "" selects nothing.
    model.setCurrentNumberValue(number);
    QCOMPARE(model.currentIndex(), 1);
    QCOMPARE(model.currentNumberName(), name);
    // This is read back through the property system, which checks that currentNumberValue is
    // exposed as a property and not only as a method.
    QCOMPARE(model.property("currentNumberValue").toString(), number);
}

void tst_DefinedNumbersModel::currentRow_data()
{
    // from is the current row before the step. When index is -2 the step sets value; otherwise it
    // sets row index. told is how many currentIndexChanged signals the step emits.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("told");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a number of the list")
        << -1 << kSales << -2 << 1 << 1 << QStringLiteral("+7 (495) 123-01-01");
    // Selecting the number that is already current emits nothing.
    QTest::newRow("the current number again")
        << 1 << kSales << -2 << 1 << 0 << QStringLiteral("+7 (495) 123-01-01");
    // A number the list does not have is no row: never the first one in its
    // place, and the page is told.
    QTest::newRow("a number not in the list")
        << 2 << QStringLiteral("+74950000000") << -2 << -1 << 1 << QString();
    QTest::newRow("no number, none current") << -1 << QString() << -2 << -1 << 0 << QString();
    // Row 2 holds kDevice, so its name is the words, not a formatted number.
    QTest::newRow("a row") << 0 << QString() << 2 << 2 << 1 << QStringLiteral("On the equipment");
    // A row outside the list is logged and the first row takes its place,
    // without a change signal.
    const QString office = QStringLiteral("+7 (495) 123-01-00");
    QTest::newRow("a row beyond the list") << 1 << QString() << 5 << 0 << 0 << office;
    QTest::newRow("a row before the list") << 1 << QString() << -7 << 0 << 0 << office;
    // Even starting from no row, the fallback to row 0 stays silent, although the current row did
    // change from -1 to 0.
    QTest::newRow("beyond the list, none current") << -1 << QString() << 3 << 0 << 0 << office;
}

void tst_DefinedNumbersModel::currentRow()
{
    QFETCH(int, from);
    QFETCH(QString, value);
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(int, told);
    QFETCH(QString, shown);
    DefinedNumbersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDefinedNumbers({kOffice, kSales, kDevice});
    // -1, 0, 1 and 2 must all be accepted as starting rows, so this precondition is checked before
    // the step.
    model.setCurrentIndex(from);
    QCOMPARE(model.currentIndex(), from);
    // The spy is made after the set-up, so only the step under test is counted.
    QSignalSpy changed(&model, &DefinedNumbersModel::currentIndexChanged);

    // Both setters go through setProperty, so the property write paths are what is exercised.
    if (index == -2)
        model.setProperty("currentNumberValue", value);
    else
        model.setProperty("currentIndex", index);

    QCOMPARE(model.currentIndex(), expected);
    QCOMPARE(changed.count(), told);
    QCOMPARE(model.currentNumberName(), shown);
    // The value is empty exactly when no row is current; e.g. the out-of-range rows fall back to
    // row 0 and so do have a value.
    QCOMPARE(model.currentNumberValue().isEmpty(), expected < 0);
}

// Setting an identical list is a no-op: there is no reset, and the current row does not move.
void tst_DefinedNumbersModel::sameListChangesNothing()
{
    DefinedNumbersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDefinedNumbers({kOffice, kSales});
    model.setCurrentNumberValue(kSales);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy current(&model, &DefinedNumbersModel::currentIndexChanged);
    QSignalSpy count(&model, &DefinedNumbersModel::countChanged);

    model.setDefinedNumbers({kOffice, kSales});
    QCOMPARE(reset.count(), 0);
    QCOMPARE(current.count(), 0);

    // The same numbers in another order are another list.
    model.setDefinedNumbers({kSales, kOffice});
    // Reordering resets the model once, but the row count is still 2, so countChanged stays
    // silent.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 0);
}

// Replacing the list keeps the current row, which may now be another number
// or none: the current texts are told again.
void tst_DefinedNumbersModel::newListTellsTheCurrentTextsAgain()
{
    DefinedNumbersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDefinedNumbers({kOffice, kSales, kDevice});
    model.setCurrentIndex(2);
    QSignalSpy current(&model, &DefinedNumbersModel::currentIndexChanged);
    QSignalSpy count(&model, &DefinedNumbersModel::countChanged);

    // Shrinking from three rows to one emits countChanged once and currentIndexChanged once,
    // although the index stays at 2, now past the end. Value and name become empty because row 2
    // no longer exists.
    model.setDefinedNumbers({kSales});
    QCOMPARE(count.count(), 1);
    QCOMPARE(model.property("count").toInt(), 1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(model.currentNumberValue(), QString());
    QCOMPARE(model.currentNumberName(), QString());

    // Choosing the number again finds it in the new list, at row 0.
    model.setCurrentNumberValue(kSales);
    QCOMPARE(model.currentIndex(), 0);
    QCOMPARE(model.currentNumberValue(), kSales);
}

QTEST_GUILESS_MAIN(tst_DefinedNumbersModel)
#include "tst_definednumbersmodel.moc"
