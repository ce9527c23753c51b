// The service-number list models: what each row of the owned numbers shows,
// the deletion mark across refreshes, the screens' order of the sorted proxy,
// and the numbers on offer.
#include "newnumbersmodel.h"
#include "servicephonenumbersmodel.h"
#include "sortedphonenumbermodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

using Status = ServicePhoneNumber::Status;

// Deleted numbers get this deletion time and every other status gets the epoch, so only deleted
// rows have a date to show.
const QDateTime kDeleteTime(QDate(2025, 3, 1), QTime(0, 0));

// Builds a shared number with the description "Office" and, by default, a fee of 150 roubles.
ServicePhoneNumber::ServicePhoneNumberPtr number(const QString &text, Status status,
                                                 const Money &cost = Money(150, Money::RUB))
{
    return ServicePhoneNumber::ServicePhoneNumberPtr::create(
        text, cost, status, u"Office"_qs,
        status == ServicePhoneNumber::Deleted ? kDeleteTime : QDateTime::fromSecsSinceEpoch(0));
}

// Looks the role up by its QML name. An unknown name gives -1, which yields an invalid QVariant
// rather than another role's data.
QVariant roleOf(const QAbstractItemModel &model, int row, const QByteArray &name)
{
    return model.index(row, 0).data(model.roleNames().key(name, -1));
}

// Reads one role down all rows as strings, so booleans come out as "true" and "false".
QStringList column(const QAbstractItemModel &model, const QByteArray &name)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << roleOf(model, row, name).toString();
    return values;
}

} // namespace

class tst_NumberModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowShowsTheNumber_data();
    void rowShowsTheNumber();
    void costIsEmptyWithoutAFee();
    void deletionMarkFollowsTheServer_data();
    void deletionMarkFollowsTheServer();
    void markingTellsEveryRow();
    void sortedByStatusThenCostTextThenNumber();
    void sortedAgainAfterARefresh();
    void offersKeepTheirPrices();
};

// statusText is the user-facing status line; section is the key that groups the rows.
void tst_NumberModels::rowShowsTheNumber_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("section");
    QTest::newRow("adding") << int(ServicePhoneNumber::Adding) << u"Reserving the number in progress"_qs
                            << u"74951230301"_qs;
    // Every active number shares one section; any other has its own.
    QTest::newRow("active") << int(ServicePhoneNumber::Active) << QString() << QString();
    QTest::newRow("reserved") << int(ServicePhoneNumber::Reserved) << u"The number is reserved"_qs
                              << u"74951230301"_qs;
    QTest::newRow("blocked") << int(ServicePhoneNumber::Blocked) << u"The number is blocked"_qs
                             << u"74951230301"_qs;
    // The text shows kDeleteTime as day, month and two-digit year.
    QTest::newRow("deleted") << int(ServicePhoneNumber::Deleted)
                             << u"The number will be deleted from 01.03.25"_qs << u"74951230301"_qs;
    // An unknown status shows its integer value in the text.
    QTest::newRow("unknown") << int(ServicePhoneNumber::Unknown) << u"Unknown status: 5"_qs
                             << u"74951230301"_qs;
}

void tst_NumberModels::rowShowsTheNumber()
{
    QFETCH(int, status);
    QFETCH(QString, statusText);
    QFETCH(QString, section);
    ServicePhoneNumbersModel model;
    QAbstractItemModelTester tester(&model);
    model.update({number(u"74951230301"_qs, Status(status))});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(roleOf(model, 0, "roleNumber").toString(), u"74951230301"_qs);
    QCOMPARE(roleOf(model, 0, "roleDescription").toString(), u"Office"_qs);
    QCOMPARE(roleOf(model, 0, "roleStatus").toInt(), status);
    QCOMPARE(roleOf(model, 0, "roleStatusText").toString(), statusText);
    QCOMPARE(roleOf(model, 0, "roleForSection").toString(), section);
    // The cost is the fee with two decimals, the currency symbol and a per-month suffix.
    QCOMPARE(roleOf(model, 0, "roleCost").toString(),
             u"150.00 %1/mo."_qs.arg(Money::currencySymbol(Money::RUB)));
    QCOMPARE(roleOf(model, 0, "roleDeleating").toBool(), false);
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    // A row past the end gives an invalid value rather than a default.
    QVERIFY(!model.data(model.index(1, 0), ServicePhoneNumbersModel::roleNumber).isValid());
}

// A default Money counts as no fee and shows nothing, while a fee of zero still shows as "0.00".
void tst_NumberModels::costIsEmptyWithoutAFee()
{
    ServicePhoneNumbersModel model;
    model.update({number(u"74951230301"_qs, ServicePhoneNumber::Active, Money()),
                  number(u"74951230302"_qs, ServicePhoneNumber::Active, Money(0, Money::RUB))});
    QCOMPARE(column(model, "roleCost"),
             QStringList({QString(), u"0.00 %1/mo."_qs.arg(Money::currencySymbol(Money::RUB))}));
}

void tst_NumberModels::deletionMarkFollowsTheServer_data()
{
    QTest::addColumn<int>("refreshedStatus");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("marked");
    QTest::newRow("still active") << int(ServicePhoneNumber::Active) << true << true;
    QTest::newRow("now deleted") << int(ServicePhoneNumber::Deleted) << true << false;
    // Traced cases: a number still active keeps the mark, one turned deleted loses it, and one
    // dropped from the list loses it and does not get it back when it reappears as active.
    QTest::newRow("no longer listed") << int(ServicePhoneNumber::Active) << false << false;
}

void tst_NumberModels::deletionMarkFollowsTheServer()
{
    QFETCH(int, refreshedStatus);
    QFETCH(bool, listed);
    QFETCH(bool, marked);
    ServicePhoneNumbersModel model;
    QAbstractItemModelTester tester(&model);
    const auto other = number(u"74951230399"_qs, ServicePhoneNumber::Active);
    model.update({number(u"74951230301"_qs, ServicePhoneNumber::Active), other});
    // The mark is matched by number text, so it lands on row 0 only.
    model.setDeleatingNumber(u"74951230301"_qs);
    QCOMPARE(roleOf(model, 0, "roleDeleating").toBool(), true);
    QCOMPARE(roleOf(model, 1, "roleDeleating").toBool(), false);

    model.update(listed ? ServicePhoneNumber::ServicePhoneNumberList {number(u"74951230301"_qs,
                                                                             Status(refreshedStatus)),
                                                                      other}
                        : ServicePhoneNumber::ServicePhoneNumberList {other});
    // The number only has a row to check when it was listed.
    if (listed)
        QCOMPARE(roleOf(model, 0, "roleDeleating").toBool(), marked);
    // Back as active later: the mark went with the refresh that dropped it.
    model.update({number(u"74951230301"_qs, ServicePhoneNumber::Active), other});
    // Only the "still active" row keeps the mark through both refreshes.
    QCOMPARE(roleOf(model, 0, "roleDeleating").toBool(), marked);
}

void tst_NumberModels::markingTellsEveryRow()
{
    ServicePhoneNumbersModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setDeleatingNumber(u"74951230301"_qs); // nothing listed yet: nothing to tell
    QCOMPARE(changed.size(), 0);
    model.update({number(u"74951230301"_qs, ServicePhoneNumber::Active),
                  number(u"74951230302"_qs, ServicePhoneNumber::Deleted)});
    // A mark set before any rows arrive still applies once they do.
    QCOMPARE(column(model, "roleDeleating"), QStringList({u"true"_qs, u"false"_qs}));
    // Marking a second number keeps the first one's mark, so row 0 stays true.
    model.setDeleatingNumber(u"74951230302"_qs);
    // A single dataChanged covers all rows, from row 0 to row 1, rather than one signal per row.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    // A deleted number never shows as being deleted.
    QCOMPARE(column(model, "roleDeleating"), QStringList({u"true"_qs, u"false"_qs}));
}

// The expected order, traced: Adding first, then the three active numbers, then Blocked, then
// Deleted. Among the active ones the shown cost text "1000.00" sorts before "500.00", and the two
// at 500 are ordered by number, ...03 before ...05.
void tst_NumberModels::sortedByStatusThenCostTextThenNumber()
{
    ServicePhoneNumbersModel source;
    source.update({number(u"74950000009"_qs, ServicePhoneNumber::Deleted),
                   number(u"74950000005"_qs, ServicePhoneNumber::Active, Money(500, Money::RUB)),
                   // The cost sorts as shown: "1000.00" before "500.00".
                   number(u"74950000004"_qs, ServicePhoneNumber::Active, Money(1000, Money::RUB)),
                   number(u"74950000003"_qs, ServicePhoneNumber::Active, Money(500, Money::RUB)),
                   number(u"74950000002"_qs, ServicePhoneNumber::Blocked),
                   number(u"74950000001"_qs, ServicePhoneNumber::Adding)});
    SortedPhoneNumberModel sorted;
    QAbstractItemModelTester tester(&sorted);
    // The source is set after the tester, so the tester also watches the proxy take on a source.
    sorted.setSourceModel(&source);
    QCOMPARE(column(sorted, "roleNumber"),
             QStringList({u"74950000001"_qs, u"74950000004"_qs, u"74950000003"_qs, u"74950000005"_qs,
                          u"74950000002"_qs, u"74950000009"_qs}));
}

void tst_NumberModels::sortedAgainAfterARefresh()
{
    ServicePhoneNumbersModel source;
    SortedPhoneNumberModel sorted;
    QAbstractItemModelTester tester(&sorted);
    // Here the source is attached while still empty, and the rows arrive later.
    sorted.setSourceModel(&source);
    source.update({number(u"74950000002"_qs, ServicePhoneNumber::Deleted),
                   number(u"74950000001"_qs, ServicePhoneNumber::Active)});
    QCOMPARE(column(sorted, "roleNumber"), QStringList({u"74950000001"_qs, u"74950000002"_qs}));
    source.update({number(u"74950000001"_qs, ServicePhoneNumber::Deleted),
                   number(u"74950000002"_qs, ServicePhoneNumber::Reserved)});
    // After the refresh the reserved number comes before the deleted one, so the proxy sorts again
    // on new data.
    QCOMPARE(column(sorted, "roleNumber"), QStringList({u"74950000002"_qs, u"74950000001"_qs}));
}

void tst_NumberModels::offersKeepTheirPrices()
{
    NewNumbersModel model;
    QAbstractItemModelTester tester(&model);
    // The argument order is number, type, licence fee, initial payment, mgp, as the role checks
    // below show.
    const NewNumber::NewNumberPtr offer = NewNumber::NewNumberPtr::create(
        u"74950000001"_qs, u"gold"_qs, Money(300, Money::RUB), Money(1000, Money::RUB), Money(0, Money::EUR));
    model.update({offer});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(roleOf(model, 0, "roleNumber").toString(), u"74950000001"_qs);
    QCOMPARE(roleOf(model, 0, "roleType").toString(), u"gold"_qs);
    QCOMPARE(roleOf(model, 0, "roleLicenseFee").value<Money>(), Money(300, Money::RUB));
    QCOMPARE(roleOf(model, 0, "roleInitialPayment").value<Money>(), Money(1000, Money::RUB));
    // The currency is kept per price: mgp stays in euros while the others are in roubles.
    QCOMPARE(roleOf(model, 0, "roleMgp").value<Money>(), Money(0, Money::EUR));
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    // An empty update clears all rows.
    model.update({});
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(tst_NumberModels)
#include "tst_numbermodels.moc"
