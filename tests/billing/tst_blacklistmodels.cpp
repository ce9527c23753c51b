// The blacklist screens' models: the company's active numbers with their
// choice for a new mask, and one number's masks with their choice and their
// removal mark.
#include "blacklistnumbersmodel.h"
#include "currentnumberlistmodel.h"
#include "messagecapture.h"
#include "phonenumberformatterregexp.h"
#include "purchasednumbersforblacklistmodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using Numbers = PurchasedNumbersForBlacklistModel;
using Masks = BlacklistNumbersModel;

// A purchased-number entry as the server sends it. The defaults are status active and kind DID,
// and the name is always Office.
QJsonObject entry(const QJsonValue &number, const QString &status = u"active"_qs,
                  const QString &kind = u"DID"_qs)
{
    return {{u"number"_qs, number}, {u"ctype"_qs, kind}, {u"status"_qs, status}, {u"name"_qs, u"Office"_qs}};
}

// Reads one role from column 0 of every row as text, so boolean roles come out as "true" and
// "false".
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

} // namespace

class tst_BlacklistModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyActiveNumbersStartSelected();
    void rolesOfANumber_data();
    void rolesOfANumber();
    void equalListChangesNothing();
    void togglingNumbersTellsWhatIsChosen();
    void numericNumbersCanBeToggled();
    void blacklistRowsStartUnchosen();
    void choosingMasks();
    void removalMarkGoesOnAndOff();
    void removingMasks();
    void unknownMasksChangeNothing_data();
    void unknownMasksChangeNothing();
};

void tst_BlacklistModels::onlyActiveNumbersStartSelected()
{
    Numbers model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy selected(&model, &Numbers::hasSelectedChanged);
    QSignalSpy deselected(&model, &Numbers::hasDeselectedChanged);
    // Of five entries, only the three with status active become rows. "adding" and "reserved" are
    // dropped, and the kind Free is kept.
    model.setPurchasedNumbers({entry(u"74951230301"_qs), entry(u"74951230302"_qs, u"adding"_qs),
                               entry(u"88001230303"_qs, u"active"_qs, u"Free"_qs),
                               entry(u"74951230304"_qs, u"reserved"_qs), entry(u"79161230305"_qs)});
    QCOMPARE(column(model, Numbers::DefinedNumberValueRole),
             QStringList({u"74951230301"_qs, u"88001230303"_qs, u"79161230305"_qs}));
    QCOMPARE(column(model, Numbers::DefinedNumberSelectedRole),
             QStringList({u"true"_qs, u"true"_qs, u"true"_qs}));
    // Every row starts selected, so the selected numbers equal the purchased ones.
    QCOMPARE(model.selectedNumbers(), model.purchasedNumbers());
    QVERIFY(model.hasSelected());
    // hasSelectedChanged fires once for the load; hasDeselectedChanged never does, since nothing
    // is deselected.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(deselected.size(), 0);

    // Nothing active: no rows, yet "something is selected" as the screen expects.
    Numbers none;
    QSignalSpy noneSelected(&none, &Numbers::hasSelectedChanged);
    none.setPurchasedNumbers({entry(u"74951230302"_qs, u"adding"_qs)});
    QCOMPARE(none.rowCount(), 0);
    QVERIFY(none.hasSelected());
    QCOMPARE(noneSelected.size(), 1);
}

void tst_BlacklistModels::rolesOfANumber_data()
{
    QTest::addColumn<QJsonValue>("number");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << QJsonValue(u"74951230301"_qs) << u"74951230301"_qs;
    // The double 74951230301.0 reads back as plain digits, with no exponent or fraction.
    QTest::newRow("JSON number") << QJsonValue(74951230301.0) << u"74951230301"_qs;
    QTest::newRow("pseudo-number") << QJsonValue(u"default_zel"_qs) << u"default_zel"_qs;
}

void tst_BlacklistModels::rolesOfANumber()
{
    QFETCH(QJsonValue, number);
    QFETCH(QString, value);
    Numbers model;
    const QJsonObject numberEntry = entry(number, u"active"_qs, u"Free"_qs);
    model.setPurchasedNumbers({numberEntry});
    const QModelIndex row = model.index(0, 0);
    QCOMPARE(row.data(Numbers::DefinedNumberValueRole).toString(), value);
    // The name role is CurrentNumberListModel::displayName of the number's text.
    QCOMPARE(row.data(Numbers::DefinedNumberNameRole).toString(), CurrentNumberListModel::displayName(value));
    QCOMPARE(row.data(Numbers::DefinedNumberTypeRole).toString(), u"Free"_qs);
    QCOMPARE(row.data(Numbers::DefinedNumberStatusRole).toString(), u"active"_qs);
    QJsonObject withChoice = numberEntry;
    withChoice.insert(u"selected"_qs, true);
    // The data role returns the whole entry plus its "selected" flag, true on load.
    QCOMPARE(row.data(Numbers::DefinedNumberDataRole).value<QJsonValue>().toObject(), withChoice);
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    // Row 1 is past the end of a one-row model.
    QVERIFY(!model.index(1, 0).data(Numbers::DefinedNumberValueRole).isValid());
    const auto roles = model.roleNames();
    QCOMPARE(roles.value(257), QByteArray("defined_number_name"));
    QCOMPARE(roles.value(260), QByteArray("defined_number_status"));
    QCOMPARE(roles.value(262), QByteArray("defined_number_selected"));
}

void tst_BlacklistModels::equalListChangesNothing()
{
    Numbers model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy selected(&model, &Numbers::hasSelectedChanged);
    // An empty list on an empty model neither resets nor signals.
    model.setPurchasedNumbers({});
    QCOMPARE(reset.size(), 0);
    QCOMPARE(selected.size(), 0);

    const QJsonArray numbers {entry(u"74951230301"_qs), entry(u"74951230302"_qs)};
    model.setPurchasedNumbers(numbers);
    // selectNumber toggles, so this deselects 74951230302.
    model.selectNumber(u"74951230302"_qs);
    reset.clear();
    // The same answer again keeps what the user chose.
    model.setPurchasedNumbers(numbers);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.selectedNumbers(), QList<QString>({u"74951230301"_qs}));
}

void tst_BlacklistModels::togglingNumbersTellsWhatIsChosen()
{
    Numbers model;
    QAbstractItemModelTester tester(&model);
    model.setPurchasedNumbers({entry(u"74951230301"_qs), entry(u"74951230302"_qs), entry(u"74951230303"_qs)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy deselected(&model, &Numbers::hasDeselectedChanged);
    QSignalSpy selected(&model, &Numbers::hasSelectedChanged);

    // Toggling row 1 changes only that row and only its selected role.
    model.selectNumber(u"74951230302"_qs);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>({Numbers::DefinedNumberSelectedRole}));
    // With one of three deselected, both flags are true at once.
    QVERIFY(model.hasDeselected());
    QVERIFY(model.hasSelected());
    QCOMPARE(deselected.size(), 1);

    model.selectNumber(u"74951230301"_qs);
    model.selectNumber(u"74951230303"_qs);
    QVERIFY(!model.hasSelected());
    // hasSelected went false after the third deselection, and its signal fired once, on that
    // change.
    QCOMPARE(selected.size(), 1);
    QVERIFY(model.selectedNumbers().isEmpty());

    // A number the model does not hold changes no row; the flags still follow the rows.
    changed.clear();
    model.selectNumber(u"70000000000"_qs);
    QCOMPARE(changed.size(), 0);
    QVERIFY(model.hasDeselected());
    QVERIFY(!model.hasSelected());

    // Toggling 74951230303 again selects it, and hasSelected turns back on.
    model.selectNumber(u"74951230303"_qs);
    QCOMPARE(model.selectedNumbers(), QList<QString>({u"74951230303"_qs}));
    QVERIFY(model.hasSelected());
}

// A number the server writes as a JSON number is toggled by its digits.
void tst_BlacklistModels::numericNumbersCanBeToggled()
{
    Numbers model;
    // The first entry holds its number as a JSON double, the second as text.
    model.setPurchasedNumbers({entry(74951230301.0), entry(u"74951230302"_qs)});
    model.selectNumber(u"74951230301"_qs);
    // Deselecting by the digits "74951230301" reaches the entry whose number is a JSON double.
    QCOMPARE(model.selectedNumbers(), QList<QString>({u"74951230302"_qs}));
    QCOMPARE(model.purchasedNumbers(), QList<QString>({u"74951230301"_qs, u"74951230302"_qs}));
}

void tst_BlacklistModels::blacklistRowsStartUnchosen()
{
    Masks model;
    QAbstractItemModelTester tester(&model);
    model.setBlacklist({u"+74950000001"_qs, u"8800*"_qs});
    // A mask is chosen first, to show that the reload below clears it.
    model.select(u"8800*"_qs);
    QVERIFY(model.hasSelected());
    QSignalSpy selected(&model, &Masks::hasSelectedChanged);
    // Loading masks again, even the same ones, resets every choice and mark; hasSelectedChanged
    // fires once as "8800*" is unchosen.
    model.setBlacklist({u"+74950000001"_qs, u"8800*"_qs});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(column(model, Masks::MaskRole), QStringList({u"+74950000001"_qs, u"8800*"_qs}));
    QCOMPARE(column(model, Masks::SelectedRole), QStringList({u"false"_qs, u"false"_qs}));
    QCOMPARE(column(model, Masks::DeletingRole), QStringList({u"false"_qs, u"false"_qs}));
    QVERIFY(!model.hasSelected());
    QCOMPARE(selected.size(), 1);
    // Row 2 is past the end of a two-row model.
    QVERIFY(!model.index(2, 0).data(Masks::MaskRole).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    // Role 259 is exposed to QML as "deleting".
    QCOMPARE(model.roleNames().value(259), QByteArray("deleting"));
}

void tst_BlacklistModels::choosingMasks()
{
    Masks model;
    QAbstractItemModelTester tester(&model);
    model.setBlacklist({u"101"_qs, u"102"_qs, u"103"_qs});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.select(u"102"_qs);
    model.select(u"103"_qs);
    QCOMPARE(model.getSelected(), QList<QString>({u"102"_qs, u"103"_qs}));
    // One dataChanged per select, the first for row 1 with only the selected role.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>({Masks::SelectedRole}));
    // select toggles, so choosing "102" again unchooses it while "103" keeps hasSelected true.
    model.select(u"102"_qs);
    QVERIFY(model.hasSelected());
    model.select(u"103"_qs);
    QVERIFY(!model.hasSelected());
    QVERIFY(model.getSelected().isEmpty());
    // getBlacklistedNumber is true for a mask the model holds and false for "104", which it does
    // not.
    QVERIFY(model.getBlacklistedNumber(u"101"_qs));
    QVERIFY(!model.getBlacklistedNumber(u"104"_qs));
}

void tst_BlacklistModels::removalMarkGoesOnAndOff()
{
    Masks model;
    model.setBlacklist({u"101"_qs, u"102"_qs});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // deleting toggles the mark: on at the first call, off at the second.
    model.deleting(u"102"_qs);
    QVERIFY(model.index(1, 0).data(Masks::DeletingRole).toBool());
    model.deleting(u"102"_qs);
    QVERIFY(!model.index(1, 0).data(Masks::DeletingRole).toBool());
    QCOMPARE(changed.size(), 2);
    // Both toggles report only the deleting role.
    for (const QList<QVariant> &signal : std::as_const(changed))
        QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>({Masks::DeletingRole}));
}

void tst_BlacklistModels::removingMasks()
{
    Masks model;
    QAbstractItemModelTester tester(&model);
    model.setBlacklist({u"101"_qs, u"102"_qs, u"103"_qs, u"104"_qs});
    model.select(u"103"_qs);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // "102" sits at row 1, so a single rowsRemoved reports first row 1.
    model.remove(u"102"_qs);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    // The chosen "103" is still there, so something is still chosen.
    QVERIFY(model.hasSelected());
    // The last chosen mask gone: nothing is chosen any more.
    model.remove(QList<QString>({u"103"_qs, u"101"_qs}));
    QCOMPARE(column(model, Masks::MaskRole), QStringList({u"104"_qs}));
    QVERIFY(!model.hasSelected());
}

void tst_BlacklistModels::unknownMasksChangeNothing_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("warning");
    // operation picks the case in the switch below; both removals log the same warning.
    QTest::newRow("select") << 0 << u"can't find selecting number"_qs;
    QTest::newRow("deleting") << 1 << u"can't find deleting number"_qs;
    QTest::newRow("remove") << 2 << u"can't find removing number"_qs;
    QTest::newRow("remove list") << 3 << u"can't find removing number"_qs;
}

void tst_BlacklistModels::unknownMasksChangeNothing()
{
    QFETCH(int, operation);
    QFETCH(QString, warning);
    Masks model;
    QAbstractItemModelTester tester(&model);
    model.setBlacklist({u"101"_qs, u"102"_qs});
    model.select(u"101"_qs);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Warnings logged during the operation land in log.lines().
    MessageCapture log;
    switch (operation) {
    case 0:
        model.select(u"105"_qs);
        break;
    case 1:
        model.deleting(u"105"_qs);
        break;
    case 2:
        model.remove(u"105"_qs);
        break;
    default:
        // A list with one unknown and one known mask warns about "105" and still removes "102".
        model.remove(QList<QString>({u"105"_qs, u"102"_qs}));
        break;
    }
    QVERIFY(log.lines().contains(warning));
    QCOMPARE(changed.size(), 0);
    // Only the list removal takes a row out, the known "102".
    QCOMPARE(removed.size(), operation == 3 ? 1 : 0);
    QCOMPARE(model.rowCount(), operation == 3 ? 1 : 2);
    // "101" stays chosen whichever operation ran.
    QVERIFY(model.hasSelected());
}

QTEST_GUILESS_MAIN(tst_BlacklistModels)
#include "tst_blacklistmodels.moc"
