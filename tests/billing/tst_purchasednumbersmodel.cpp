// The customer's numbers as raw entries: display names, the current row and
// its texts, and the screen's in-place changes to one entry.
#include "messagecapture.h"
#include "phonenumberformatterregexp.h"
#include "purchasednumbersmodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds one listed number with a fixed ctype and status. The objects array defaults to empty, so
// every entry always carries an "objects" key and can be compared whole against what the model
// returns.
QJsonObject entry(const QString &number, const QJsonArray &objects = {})
{
    return {{u"number"_qs, number},
            {u"ctype"_qs, u"DID"_qs},
            {u"status"_qs, u"active"_qs},
            {u"objects"_qs, objects}};
}

// One object attached to a number. Only the id varies, so two objects made here differ by id
// alone.
QJsonObject object(const QJsonValue &id)
{
    return {{u"id"_qs, id}, {u"name"_qs, u"Ann"_qs}, {u"type"_qs, u"user"_qs}};
}

// Three numbers that differ only in their last digit. The tests take rows 0, 1 and 2 to be these
// entries in this order.
const QJsonArray kThree {entry(u"74951230301"_qs), entry(u"74951230302"_qs), entry(u"74951230303"_qs)};

// Reads a row's raw entry back through DefinedNumberDataRole. A value that is missing or is not an
// object becomes an empty QJsonObject.
QJsonObject dataOf(const PurchasedNumbersModel &model, int row)
{
    return model.index(row, 0)
        .data(PurchasedNumbersModel::DefinedNumberDataRole)
        .value<QJsonValue>()
        .toObject();
}

} // namespace

class tst_PurchasedNumbersModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsShowTheEntries_data();
    void rowsShowTheEntries();
    void invalidIndexFallsBackToTheFirstRow();
    void selectingByNumber();
    void equalListChangesNothing();
    void fieldChanges_data();
    void fieldChanges();
    void entryMergeMovesObjects_data();
    void entryMergeMovesObjects();
};

// Each row gives the number as any JSON value, the name the row should show and the value text it
// should show. Two special values get fixed labels, other text is named by
// PhoneNumberFormatterRegexp, and a non-text number gives no value.
void tst_PurchasedNumbersModel::rowsShowTheEntries_data()
{
    QTest::addColumn<QJsonValue>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("equipment") << QJsonValue(u"device_customer_numbers"_qs) << u"On the equipment"_qs
                               << u"device_customer_numbers"_qs;
    QTest::newRow("default") << QJsonValue(u"default_zel"_qs) << u"Default ZEL number"_qs
                             << u"default_zel"_qs;
    QTest::newRow("phone number") << QJsonValue(u"74951230301"_qs)
                                  << PhoneNumberFormatterRegexp(u"74951230301"_qs).visibleNumber
                                  << u"74951230301"_qs;
    // A number stored as a JSON double is not read as text: toString on it gives an empty string.
    // The name is then whatever the formatter makes of an empty number.
    QTest::newRow("not a text") << QJsonValue(74951230301.0)
                                << PhoneNumberFormatterRegexp(QString()).visibleNumber << QString();
}

void tst_PurchasedNumbersModel::rowsShowTheEntries()
{
    QFETCH(QJsonValue, number);
    QFETCH(QString, name);
    QFETCH(QString, value);
    PurchasedNumbersModel model;
    // The tester watches the model for the whole test and fails on inconsistent row counts or
    // signals.
    QAbstractItemModelTester tester(&model);
    // Uses ctype "Free" so the type role is checked apart from entry(), plus an "extra" key that
    // no role reads.
    const QJsonObject numberEntry {{u"number"_qs, number}, {u"ctype"_qs, u"Free"_qs}, {u"extra"_qs, 1}};
    model.setPurchasedNumbers({numberEntry});
    const QModelIndex row = model.index(0, 0);
    QCOMPARE(row.data(PurchasedNumbersModel::DefinedNumberNameRole).toString(), name);
    QCOMPARE(row.data(PurchasedNumbersModel::DefinedNumberValueRole).toString(), value);
    QCOMPARE(row.data(PurchasedNumbersModel::DefinedNumberTypeRole).toString(), u"Free"_qs);
    // Passed on whole, the keys this program does not read included.
    QCOMPARE(dataOf(model, 0), numberEntry);
    // Only the custom roles carry data; DisplayRole is invalid.
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    QCOMPARE(model.roleNames().value(PurchasedNumbersModel::DefinedNumberDataRole),
             QByteArray("defined_number_data"));
    // Once row 0 is current, the current-number getters give the same texts as that row's roles.
    model.setCurrentIndex(0);
    QCOMPARE(model.currentNumberName(), name);
    QCOMPARE(model.currentNumberValue(), value);
}

void tst_PurchasedNumbersModel::invalidIndexFallsBackToTheFirstRow()
{
    PurchasedNumbersModel model;
    QSignalSpy changed(&model, &PurchasedNumbersModel::currentIndexChanged);
    // With no rows, setCurrentIndex changes nothing and emits nothing, so the index keeps its
    // starting value of -1.
    model.setCurrentIndex(2); // nothing listed
    QCOMPARE(model.currentIndex(), -1);
    QCOMPARE(changed.size(), 0);
    model.setPurchasedNumbers(kThree);
    // Clearing the spy means only the setCurrentIndex calls below are counted, whatever
    // setPurchasedNumbers emitted.
    changed.clear();
    model.setCurrentIndex(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.currentNumberValue(), u"74951230302"_qs);
    // A row beyond the list is logged and the first row takes its place,
    // without a change signal.
    MessageCapture capture;
    // There are only three rows, so 5 is out of range. The index drops from 1 to 0 even though no
    // signal is emitted.
    model.setCurrentIndex(5);
    QCOMPARE(model.currentIndex(), 0);
    QCOMPARE(changed.size(), 1);
    // The logged line begins with the setter's full signature, which the check matches literally.
    QVERIFY(MessageCapture::lines().contains(
        u"void PurchasedNumbersModel::setCurrentIndex(int) invalid index"_qs));
    QCOMPARE(model.currentNumberValue(), u"74951230301"_qs);
    // A negative index takes the same fallback, again without a signal.
    model.setCurrentIndex(-1);
    QCOMPARE(model.currentIndex(), 0);
    QCOMPARE(changed.size(), 1);
}

// Selecting a number moves the current row to the matching entry and signals once. An unknown
// number leaves the row and the signal count as they were.
void tst_PurchasedNumbersModel::selectingByNumber()
{
    PurchasedNumbersModel model;
    model.setPurchasedNumbers(kThree);
    QSignalSpy changed(&model, &PurchasedNumbersModel::currentIndexChanged);
    // Going through setProperty checks that currentNumberValue is a writable property, the way QML
    // would set it.
    model.setProperty("currentNumberValue", u"74951230303"_qs);
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(changed.size(), 1);
    model.setCurrentNumberValue(u"74950000000"_qs); // not one of ours
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(changed.size(), 1);
}

void tst_PurchasedNumbersModel::equalListChangesNothing()
{
    PurchasedNumbersModel model;
    QAbstractItemModelTester tester(&model);
    model.setPurchasedNumbers(kThree);
    model.setCurrentIndex(2);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // An equal list is ignored: the model is not reset.
    model.setPurchasedNumbers(QJsonArray(kThree));
    QCOMPARE(reset.size(), 0);
    // A shorter list keeps the current row, which now names nothing.
    model.setPurchasedNumbers({entry(u"74951230301"_qs)});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(model.currentNumberValue(), QString());
    QCOMPARE(model.purchasedNumbers(), QJsonArray({entry(u"74951230301"_qs)}));
}

void tst_PurchasedNumbersModel::fieldChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // Past 2038: the whole 64-bit time.
    QTest::newRow("deletion date") << u"delete"_qs << u"74951230302"_qs << u"delete_timestamp"_qs
                                   << QJsonValue(qint64(4102444800));
    // null, as the server writes "nothing due", not 0.
    QTest::newRow("deletion taken back")
        << u"restore"_qs << u"74951230302"_qs << u"delete_timestamp"_qs << QJsonValue(QJsonValue::Null);
    // Only the description changes; every other field of row 2 stays as kThree has it.
    QTest::newRow("description") << u"describe"_qs << u"74951230303"_qs << u"description"_qs
                                 << QJsonValue(u"Sales"_qs);
    // A number missing from the list: no row changes and no signal is emitted.
    QTest::newRow("number not listed")
        << u"describe"_qs << u"74950000000"_qs << u"description"_qs << QJsonValue(u"Sales"_qs);
}

void tst_PurchasedNumbersModel::fieldChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, number);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    PurchasedNumbersModel model;
    QAbstractItemModelTester tester(&model);
    // With no rows, an update for any number finds nothing and adds no row.
    model.updateFieldForNumber(number, key, 1); // nothing listed: nothing to change
    QCOMPARE(model.rowCount(), 0);
    model.setPurchasedNumbers(kThree);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Sends the change to the matching setter; the deletion date is passed as a 64-bit integer.
    if (change == u"delete"_qs)
        model.setDeletionDateForNumber(number, value.toInteger());
    else if (change == u"restore"_qs)
        model.resetDeletionDateForNumber(number);
    else
        model.updateDescriptionForNumber(number, value.toString());
    // The row to expect is found by scanning kThree; it stays -1 for a number that is not listed.
    int row = -1;
    for (int listed = 0; listed < kThree.size(); ++listed) {
        if (kThree.at(listed).toObject().value(u"number"_qs).toString() == number)
            row = listed;
    }
    if (row < 0) {
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model.purchasedNumbers(), kThree);
        return;
    }
    // Exactly one dataChanged for that row alone. Its third argument, the roles, names only
    // DefinedNumberDataRole.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), row);
    QCOMPARE(changed.first().at(2).value<QList<int>>(),
             QList<int>({PurchasedNumbersModel::DefinedNumberDataRole}));
    // The expected entry is the original plus the key. For the restore row the key is present with
    // null, so a reset writes null rather than removing the key.
    QJsonObject expected = entry(number);
    expected.insert(key, value);
    QCOMPARE(dataOf(model, row), expected);
}

void tst_PurchasedNumbersModel::entryMergeMovesObjects_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("text id") << QJsonValue(u"5"_qs);
    // A workplace id beyond 32 bits, once as a number.
    QTest::newRow("numeric id") << QJsonValue(8589934593.0);
}

void tst_PurchasedNumbersModel::entryMergeMovesObjects()
{
    QFETCH(QJsonValue, id);
    // The earlier list always holds the id as text. For the numeric row,
    // QString::number(toInteger()) gives "8589934593", so the merge must match an object across
    // its text and number forms.
    const QJsonValue sameIdAsText = id.isString() ? id : QJsonValue(QString::number(id.toInteger()));
    PurchasedNumbersModel model;
    QAbstractItemModelTester tester(&model);
    // The object with that id starts under 302 next to object "6"; 303 holds object "7".
    model.setPurchasedNumbers({entry(u"74951230301"_qs),
                               entry(u"74951230302"_qs, {object(sameIdAsText), object(u"6"_qs)}),
                               entry(u"74951230303"_qs, {object(u"7"_qs)})});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QJsonObject merged = entry(u"74951230301"_qs, {object(id)});
    merged.insert(u"description"_qs, u"Sales"_qs);
    // The merged entry replaces row 0 whole, description included. Its object is then taken out of
    // row 1 while "6" stays, and row 2 is untouched.
    model.updateNumberInfo(merged.toVariantMap());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(dataOf(model, 0), merged);
    // The object now uses the first number and leaves the one it used before.
    QCOMPARE(dataOf(model, 1), entry(u"74951230302"_qs, {object(u"6"_qs)}));
    QCOMPARE(dataOf(model, 2), entry(u"74951230303"_qs, {object(u"7"_qs)}));
    // Two signals, in order: first the updated row, then the row the object left.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 1);

    // An entry of a number not listed adds no row.
    model.updateNumberInfo(entry(u"74950000000"_qs).toVariantMap());
    // An unlisted number is not appended.
    QCOMPARE(model.rowCount(), 3);
}

QTEST_MAIN(tst_PurchasedNumbersModel)
#include "tst_purchasednumbersmodel.moc"
