// The tariff screens' list models and filters over bundles, their lines and
// the customer's charges, read as the pages read them, checked by
// QAbstractItemModelTester; and the records they show.
#include "bundlesmodel.h"
#include "chargesmodel.h"
#include "filteredbundlesmodel.h"
#include "moneyformatter.h"
#include "valuesofbundlemodel.h"
#include "valuesofbundlemodelwhithoutprice.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using ValuePtr = ValueOfBundle::ValueOfBundlePtr;

// Group names as QString, so they compare with the groupName() texts the models return. In
// valuesWithoutPriceHideExactlyPrices a line whose group is spelled "Price" is kept, so the filter
// matches only this exact group text.
const QString kPrice = QLatin1String(ValueOfBundle::PriceGroup);
const QString kInclude = QLatin1String(ValueOfBundle::IncludeGroup);

// Builds one bundle line whose display name is the source name in upper case and whose periods-fee
// flag is set just when periodsFee is non-empty, so callers pass the map alone. Example:
// line("vpbx", kInclude, "5") gives name "VPBX", an empty unit and no periods fee.
ValuePtr line(const QString &srcName, const QString &group, const QString &value, const QString &unit = {},
              const QVariantMap &periodsFee = {})
{
    return ValuePtr::create(srcName, srcName.toUpper(), group, value, unit, !periodsFee.isEmpty(),
                            periodsFee);
}

// A plan with every figure the plan cards show.
Bundle::BundlePtr fullBundle()
{
    // Name "office", title "Office", an empty subtitle, a description, transfer true and archive
    // false; bundleRoles reads each of these back from row 1.
    auto bundle =
        Bundle::BundlePtr::create(u"office"_qs, u"Office"_qs, QString(), u"For offices"_qs, true, false);
    // The only line with a periods fee, so roleIsContainsPeriodsFee reads true and rolePeriodsFee
    // reads this map for the whole bundle.
    bundle->addValue(line(u"license_fee"_qs, kPrice, u"990.00"_qs, u"rub./Month."_qs,
                          {{u"3"_qs, u"2900"_qs}, {u"12"_qs, u"9900"_qs}}));
    bundle->addValue(line(u"initial_payment"_qs, kPrice, u"0.00"_qs, u"rub."_qs));
    bundle->addValue(line(u"mgp"_qs, kPrice, u"1.50"_qs, u"rub."_qs));
    // Include-group lines fill the city numbers, free minutes and workplaces roles; their units
    // stay empty, which bundleRoles expects as empty strings rather than invalid values.
    bundle->addValue(line(u"did_number"_qs, kInclude, u"2"_qs));
    bundle->addValue(line(u"free_out_minutes_count"_qs, kInclude, u"500"_qs));
    bundle->addValue(line(u"vpbx"_qs, kInclude, u"5"_qs));
    return bundle;
}

// A bundle with no lines, transfer false and archive true; its title is the upper-cased name, so
// an empty name gives an empty title.
Bundle::BundlePtr bareBundle(const QString &name)
{
    return Bundle::BundlePtr::create(name, name.toUpper(), QString(), QString(), false, true);
}

} // namespace

class tst_BundleModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bundleRoles_data();
    void bundleRoles();
    void bundleWithoutFiguresReadsEmptyTexts();
    void rowsOutsideTheListAndOtherRolesReadNothing();
    void chargesReadTheTitleAndTheFormattedCost_data();
    void chargesReadTheTitleAndTheFormattedCost();
    void valuesOfABundle();
    void filteredBundlesHideExactlyTheExcludedName_data();
    void filteredBundlesHideExactlyTheExcludedName();
    void valuesWithoutPriceHideExactlyPrices();
    void updateFromAnotherThreadIsAnnouncedInTheModelsThread();
    void bundleKeepsOneLinePerGroupAndName();
    void changeTimeIsToldOnlyWhenItChanges();
    void chargeSettersTellOnlyChanges();
};

// One row per role name of BundlesModel, with the expected value for the second row of
// bundleRoles. Roles are found by name, so the numbering of the enum does not matter here.
void tst_BundleModels::bundleRoles_data()
{
    QTest::addColumn<QByteArray>("roleName");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char *role, const QVariant &expected) {
        QTest::newRow(role) << QByteArray(role) << expected;
    };
    row("roleName", u"office"_qs);
    row("roleTitle", u"Office"_qs);
    row("roleSubTitle", QString());
    row("roleDescription", u"For offices"_qs);
    row("roleTransfer", true);
    row("roleArchive", false);
    row("roleSubscriptionFeeValue", u"990.00"_qs);
    row("roleCityNumbersValue", u"2"_qs);
    row("roleFreeMinutesValue", u"500"_qs);
    row("roleWorkplacesValue", u"5"_qs);
    row("roleSubscriptionFeeName", u"LICENSE_FEE"_qs);
    row("roleCityNumbersName", u"DID_NUMBER"_qs);
    row("roleFreeMinutesName", u"FREE_OUT_MINUTES_COUNT"_qs);
    row("roleWorkplacesName", u"VPBX"_qs);
    row("roleSubscriptionFeeUnit", u"rub./Month."_qs);
    row("roleCityNumbersUnit", QString());
    row("roleFreeMinutesUnit", QString());
    row("roleWorkplacesUnit", QString());
    // In this data the values-list role reads as an invalid variant.
    row("roleValuesListModel", QVariant());
    row("roleActivationValue", u"0.00"_qs);
    row("roleMgpValue", u"1.50"_qs);
    row("roleActivationName", u"INITIAL_PAYMENT"_qs);
    row("roleMgpName", u"MGP"_qs);
    row("roleActivationUnit", u"rub."_qs);
    row("roleMgpUnit", u"rub."_qs);
    row("roleIsContainsPeriodsFee", true);
    row("rolePeriodsFee", QVariantMap {{u"3"_qs, u"2900"_qs}, {u"12"_qs, u"9900"_qs}});
}

void tst_BundleModels::bundleRoles()
{
    QFETCH(QByteArray, roleName);
    QFETCH(QVariant, expected);
    BundlesModel model;
    QAbstractItemModelTester tester(&model);
    // The full bundle is the second row, so the figures are read from row 1; a data() that ignored
    // the row would return the bare bundle's empty texts.
    model.update({bareBundle(u"first"_qs), fullBundle()});
    QCOMPARE(model.rowCount(), 2);
    // key() gives -1 for a name the model does not publish, which the next check rejects;
    // published roles start after Qt::UserRole.
    const int role = model.roleNames().key(roleName, -1);
    QVERIFY(role >= Qt::UserRole + 1);
    QCOMPARE(model.data(model.index(1), role), expected);
}

void tst_BundleModels::bundleWithoutFiguresReadsEmptyTexts()
{
    BundlesModel model;
    model.update({bareBundle(u"bare"_qs)});
    const QModelIndex row = model.index(0);
    const QHash<int, QByteArray> roles = model.roleNames();
    // 27 is the number of rows in bundleRoles_data, so a role added to the model without a data
    // row fails here.
    QCOMPARE(roles.size(), 27);
    for (auto it = roles.begin(); it != roles.end(); ++it) {
        // Only figure roles, those ending in Value, Name or Unit, are checked. roleName also ends
        // in "Name" but holds the bundle's own name, so it is skipped.
        if (!it.value().endsWith("Value") && !it.value().endsWith("Name") && !it.value().endsWith("Unit"))
            continue;
        if (it.value() == "roleName")
            continue;
        const QVariant figure = model.data(row, it.key());
        // An empty text, not nothing: the page joins it with other texts.
        QVERIFY2(figure.typeId() == QMetaType::QString && figure.toString().isEmpty(),
                 it.value().constData());
    }
    // The periods-fee roles read false and an empty map rather than nothing, while the values-list
    // role reads an invalid variant.
    QCOMPARE(model.data(row, BundlesModel::roleIsContainsPeriodsFee), QVariant(false));
    QCOMPARE(model.data(row, BundlesModel::rolePeriodsFee), QVariant(QVariantMap()));
    QVERIFY(!model.data(row, BundlesModel::roleValuesListModel).isValid());
}

void tst_BundleModels::rowsOutsideTheListAndOtherRolesReadNothing()
{
    BundlesModel bundles;
    bundles.update({fullBundle()});
    ChargesModel charges;
    Charge::ChargeList charged;
    charged.append(Charge::ChargePtr::create(Money(10, Money::RUB), u"vpbx"_qs, u"PBX"_qs));
    charges.update(charged);
    ValuesOfBundleModel values;
    values.update(fullBundle()->values());
    // Row 9 is valid in this ten-row list but lies past the single row of each model below, so
    // data() has to check the row number itself, not just whether the index is valid.
    const QStringListModel longer(QStringList(10, u"row"_qs));
    // The casts give the initializer list one element type, so all three models go through the
    // same checks.
    for (QAbstractItemModel *model :
         {static_cast<QAbstractItemModel *>(&bundles), static_cast<QAbstractItemModel *>(&charges),
          static_cast<QAbstractItemModel *>(&values)}) {
        const QModelIndex first = model->index(0, 0);
        QVERIFY(first.isValid());
        QVERIFY(!model->data(first, Qt::DisplayRole).isValid());
        // A role number the model does not publish reads an invalid variant.
        QVERIFY(!model->data(first, Qt::UserRole + 100).isValid());
        QVERIFY(!model->index(model->rowCount(), 0).isValid());
        const QList<int> roles = model->roleNames().keys();
        for (int role : roles) {
            // No row at all, and a row past the end taken from a longer list.
            QVERIFY(!model->data(QModelIndex(), role).isValid());
            QVERIFY(!model->data(longer.index(9), role).isValid());
        }
    }
}

// With a currency the cost shows two decimals and the currency symbol after a space: 1500.5 gives
// "1500.50 " and the symbol, and 300 gives "300.00 ". Without a currency, 42.4 is rounded to "42"
// and the trailing space remains.
void tst_BundleModels::chargesReadTheTitleAndTheFormattedCost_data()
{
    QTest::addColumn<Money>("cost");
    QTest::addColumn<QString>("value");
    const QString rouble = Money::currencySymbol(Money::RUB);
    QTest::newRow("roubles") << Money(1500.5, Money::RUB) << u"1500.50 "_qs + rouble;
    QTest::newRow("whole amount keeps its decimals") << Money(300, Money::RUB) << u"300.00 "_qs + rouble;
    QTest::newRow("no currency, no decimals") << Money(42.4, Money::None) << u"42 "_qs;
    // Nothing charged and no currency named: shown as nothing.
    QTest::newRow("empty") << Money() << QString();
}

void tst_BundleModels::chargesReadTheTitleAndTheFormattedCost()
{
    QFETCH(Money, cost);
    QFETCH(QString, value);
    ChargesModel model;
    QAbstractItemModelTester tester(&model);
    Charge::ChargeList charges;
    charges.append(Charge::ChargePtr::create(cost, u"did_number"_qs, u"Land line numbers"_qs));
    model.update(charges);
    const QModelIndex row = model.index(0);
    // roleName reads the title too, not the source name "did_number".
    QCOMPARE(model.data(row, ChargesModel::roleName).toString(), u"Land line numbers"_qs);
    QCOMPARE(model.data(row, ChargesModel::roleTitle).toString(), u"Land line numbers"_qs);
    QCOMPARE(model.data(row, ChargesModel::roleValue).toString(), value);
    const QVariant unit = model.data(row, ChargesModel::roleUnitName);
    // The unit role reads an empty string, not an invalid variant.
    QVERIFY(unit.typeId() == QMetaType::QString && unit.toString().isEmpty());
    // The role numbers are fixed at 257 to 260, the four roles right after Qt::UserRole, and pages
    // look them up by these names.
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray> {
                 {257, "roleName"}, {258, "roleTitle"}, {259, "roleValue"}, {260, "roleUnitName"}}));
}

// roleName reads the upper-cased source name and roleSrcName the original. roleValue keeps the
// text exactly as given, here "990.00", and the periods roles are published as 262 and 263 with a
// trailing 2 in their names.
void tst_BundleModels::valuesOfABundle()
{
    ValuesOfBundleModel model;
    QAbstractItemModelTester tester(&model);
    const QVariantMap periods {{u"6"_qs, 5000}};
    model.update({line(u"license_fee"_qs, kPrice, u"990.00"_qs, u"rub./Month."_qs, periods),
                  line(u"vpbx"_qs, kInclude, u"5"_qs)});
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex fee = model.index(0);
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleName).toString(), u"LICENSE_FEE"_qs);
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleGroupName).toString(), kPrice);
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleValue), QVariant(u"990.00"_qs));
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleUnitName).toString(), u"rub./Month."_qs);
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleSrcName).toString(), u"license_fee"_qs);
    QCOMPARE(model.data(fee, ValuesOfBundleModel::roleIsContainsPeriodsFee2), QVariant(true));
    QCOMPARE(model.data(fee, ValuesOfBundleModel::rolePeriodsFee2), QVariant(periods));
    QCOMPARE(model.data(model.index(1), ValuesOfBundleModel::roleIsContainsPeriodsFee2), QVariant(false));
    QCOMPARE(model.roleNames().value(262), QByteArray("roleIsContainsPeriodsFee2"));
    QCOMPARE(model.roleNames().value(263), QByteArray("rolePeriodsFee2"));

    // Updating with an empty list leaves no rows; the tester checks that the removal is announced
    // consistently.
    model.update({});
    QCOMPARE(model.rowCount(), 0);
}

void tst_BundleModels::filteredBundlesHideExactlyTheExcludedName_data()
{
    QTest::addColumn<QString>("exclude");
    QTest::addColumn<QStringList>("shown");
    // Exclusion is exact and case-sensitive: "office" hides only that row, and "OFFICE" hides
    // nothing. An empty exclusion equals the nameless plan's empty name, so that plan is the only
    // one hidden.
    QTest::newRow("the customer's plan")
        << u"office"_qs << QStringList {u"Office"_qs, QString(), u"start"_qs};
    QTest::newRow("letter case differs: kept")
        << u"OFFICE"_qs << QStringList {u"office"_qs, u"Office"_qs, QString(), u"start"_qs};
    QTest::newRow("nothing excluded hides only nameless plans")
        << QString() << QStringList {u"office"_qs, u"Office"_qs, u"start"_qs};
}

void tst_BundleModels::filteredBundlesHideExactlyTheExcludedName()
{
    QFETCH(QString, exclude);
    QFETCH(QStringList, shown);
    BundlesModel bundles;
    FilteredBundlesModel filtered;
    // The filter role is fixed at 257.
    QCOMPARE(filtered.filterRole(), 257);
    filtered.setSourceModel(&bundles);
    QAbstractItemModelTester tester(&filtered);
    // The exclusion is set before the source is filled, so the first update must already come
    // through filtered: of the four plans, "start" is hidden and 3 rows remain.
    filtered.setExcludeBundleName(u"start"_qs);
    bundles.update(
        {bareBundle(u"office"_qs), bareBundle(u"Office"_qs), bareBundle(QString()), bareBundle(u"start"_qs)});
    QCOMPARE(filtered.rowCount(), 3);

    // Each row changes the exclusion from "start" to a different name, and each such change resets
    // the proxy exactly once.
    QSignalSpy reset(&filtered, &QAbstractItemModel::modelReset);
    filtered.setExcludeBundleName(exclude);
    QCOMPARE(reset.count(), 1);
    QStringList names;
    for (int row = 0; row < filtered.rowCount(); ++row)
        names << filtered.index(row, 0).data(BundlesModel::roleName).toString();
    QCOMPARE(names, shown);
}

void tst_BundleModels::valuesWithoutPriceHideExactlyPrices()
{
    ValuesOfBundleModel values;
    ValuesOfBundleModelWhithoutPrice included;
    included.setSourceModel(&values);
    QAbstractItemModelTester tester(&included);
    // The "odd" line's group is "Price", which differs from kPrice, so it is kept. The remaining
    // rows keep the source order.
    values.update({line(u"license_fee"_qs, kPrice, u"990"_qs), line(u"vpbx"_qs, kInclude, u"5"_qs),
                   line(u"odd"_qs, u"Price"_qs, u"1"_qs), line(u"mgp"_qs, kPrice, u"1.5"_qs)});
    QStringList names;
    for (int row = 0; row < included.rowCount(); ++row)
        names << included.index(row, 0).data(ValuesOfBundleModel::roleSrcName).toString();
    QCOMPARE(names, (QStringList {u"vpbx"_qs, u"odd"_qs}));
}

// The list is filled from results that may be handled on another thread:
// views in the model's thread see the reset there, around the change.
void tst_BundleModels::updateFromAnotherThreadIsAnnouncedInTheModelsThread()
{
    BundlesModel model;
    QAbstractItemModelTester tester(&model);
    FilteredBundlesModel filtered;
    filtered.setSourceModel(&model);
    QAbstractItemModelTester filteredTester(&filtered);
    // The connections are direct, so each slot runs in the thread that emits the signal, and these
    // lists record where and when the reset was announced.
    QList<QThread *> announcedIn;
    QList<int> rowsAtReset;
    connect(
        &model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { rowsAtReset << model.rowCount(); },
        Qt::DirectConnection);
    connect(
        &model, &QAbstractItemModel::modelReset, this,
        [&] {
            announcedIn << QThread::currentThread();
            rowsAtReset << model.rowCount();
        },
        Qt::DirectConnection);
    // Atomic, because the other thread writes the flag while the main thread reads it.
    std::atomic<bool> done = false;
    // A plain std::thread with no Qt event loop calls update(), as a handler of results on another
    // thread would.
    std::thread other([&] {
        model.update({fullBundle(), bareBundle(u"start"_qs)});
        done = true;
    });
    // The wait spins this thread's event loop, so work the update hands to the model's thread can
    // run. Joining first could block for good if update() waits for that work.
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
    // The thread is joined even when the wait timed out, since destroying a joinable std::thread
    // calls std::terminate.
    other.join();
    QVERIFY(finished);
    QCOMPARE(announcedIn, QList<QThread *> {QThread::currentThread()});
    // 0 rows when the reset is about to happen and 2 after it: the rows change only between the
    // two signals.
    QCOMPARE(rowsAtReset, (QList<int> {0, 2}));
    // The proxy follows the source's reset. No exclusion is set, and both plans have names, so
    // both are shown.
    QCOMPARE(filtered.rowCount(), 2);
}

void tst_BundleModels::bundleKeepsOneLinePerGroupAndName()
{
    Bundle bundle(u"office"_qs, u"Office"_qs, QString(), QString(), false, false);
    bundle.addValue(line(u"vpbx"_qs, kInclude, u"5"_qs));
    // A second line with the same group and source name replaces the first, so one line remains
    // and it carries the later value, 10.
    bundle.addValue(line(u"vpbx"_qs, kInclude, u"10"_qs));
    QCOMPARE(bundle.values().size(), 1);
    QCOMPARE(bundle.value(u"vpbx"_qs)->value(), QVariant(u"10"_qs));
    // A price of a product the bundle also includes keeps both lines, and
    // the figure shown is the price.
    bundle.addValue(line(u"vpbx"_qs, kPrice, u"300"_qs, u"rub./Month."_qs));
    QCOMPARE(bundle.values().size(), 2);
    // The same source name in another group adds a line, and value() by name returns the price
    // line.
    QCOMPARE(bundle.value(u"vpbx"_qs)->groupName(), kPrice);
    // A name with no line gives a null pointer.
    QVERIFY(!bundle.value(u"missing"_qs));
}

void tst_BundleModels::changeTimeIsToldOnlyWhenItChanges()
{
    Bundle bundle(u"office"_qs, u"Office"_qs, QString(), QString(), false, false);
    // No change planned reads as no time, never as an arbitrary date.
    QCOMPARE(bundle.changeTime(), qint64(0));
    QSignalSpy changed(&bundle, &Bundle::changeTimeChanged);
    // Setting the default 0 again is no change and emits nothing.
    bundle.setChangeTime(0);
    QCOMPARE(changed.count(), 0);
    bundle.setChangeTime(1700000000);
    // Setting the same nonzero time twice emits once, and the signal carries the new time.
    bundle.setChangeTime(1700000000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toLongLong(), 1700000000);
    QCOMPARE(bundle.changeTime(), qint64(1700000000));
}

void tst_BundleModels::chargeSettersTellOnlyChanges()
{
    Charge charge(Money(10, Money::RUB), u"vpbx"_qs, u"PBX"_qs);
    QSignalSpy cost(&charge, &Charge::costChanged);
    QSignalSpy name(&charge, &Charge::nameChanged);
    QSignalSpy title(&charge, &Charge::titleChanged);
    // Setting each field to the value it already holds emits nothing.
    charge.setCost(Money(10, Money::RUB));
    charge.setName(u"vpbx"_qs);
    charge.setTitle(u"PBX"_qs);
    QCOMPARE(cost.count() + name.count() + title.count(), 0);

    // Money compares by currency as well as amount: the same 10 in EUR instead of RUB counts as a
    // change.
    charge.setCost(Money(10, Money::EUR));
    charge.setCost(Money(11, Money::EUR));
    charge.setName(u"VPBX"_qs);
    charge.setTitle(u"Virtual PBX"_qs);
    QCOMPARE(cost.count(), 2);
    QCOMPARE(name.count(), 1);
    QCOMPARE(title.count(), 1);
    QCOMPARE(name.at(0).at(0).toString(), u"VPBX"_qs);
    // An amount that is no number is never the same as before.
    charge.setCost(Money(std::nan(""), Money::EUR));
    charge.setCost(Money(std::nan(""), Money::EUR));
    // The first two changes give 2, and each NaN set adds one, since NaN never equals the amount
    // already held; 2 + 2 = 4.
    QCOMPARE(cost.count(), 4);
}

QTEST_MAIN(tst_BundleModels)
#include "tst_bundlemodels.moc"
