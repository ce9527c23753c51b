// The numbers of one contact as a list model.
#include "phonenumbersmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Builds a number with an empty second argument. The ids passed in (70, 9, 0) are not what the id
// role reports.
PhoneNumberConstPtr number(const QString &text, const QString &description, qint64 id)
{
    return PhoneNumberConstPtr::create(text, QString(), description, id);
}
} // namespace

class tst_PhoneNumbersModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfTheNumbers();
    void outsideTheRowsAndRoles();
    void replacedAndAppended();
};

void tst_PhoneNumbersModel::rowsOfTheNumbers()
{
    // The stored ids are 70, 9 and 0, yet PhoneIdRole answers the row positions 0, 1 and 2.
    PhoneNumbersModel model({number(u"+74950000001"_s, u"Work"_s, 70), number(u"201"_s, u"Extension"_s, 9),
                             number(u"+79160000001"_s, QString(), 0)});
    // The tester checks the model's consistency on every change and reports failures through
    // QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.property("count").toInt(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model.index(row).data(PhoneNumbersModel::PhoneIdRole).toInt(), row);
    QCOMPARE(model.index(1).data(PhoneNumbersModel::PhoneNumberRole).toString(), u"201"_s);
    QCOMPARE(model.index(1).data(PhoneNumbersModel::PhoneDescriptionRole).toString(), u"Extension"_s);
    QCOMPARE(model.index(2).data(PhoneNumbersModel::PhoneDescriptionRole).toString(), QString());
    QCOMPARE(model.index(0).data(PhoneNumbersModel::PhoneTypeRole).toInt(), int(PhoneNumber::Default));
    // Roles start at 257, which is Qt::UserRole + 1, and run through 260.
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.value(257), QByteArray("phone_id"));
    QCOMPARE(roles.value(258), QByteArray("phone_number"));
    QCOMPARE(roles.value(259), QByteArray("phone_description"));
    QCOMPARE(roles.value(260), QByteArray("phone_type"));
}

void tst_PhoneNumbersModel::outsideTheRowsAndRoles()
{
    PhoneNumbersModel model({number(u"201"_s, QString(), 1)});
    // Row 1 does not exist in a one-row model, so siblingAtRow gives an invalid index and the data
    // is invalid.
    QVERIFY(!model.data(model.index(0).siblingAtRow(1), PhoneNumbersModel::PhoneNumberRole).isValid());
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    // 261 is one past the last role, so it has no data.
    QVERIFY(!model.index(0).data(261).isValid());
    PhoneNumbersModel empty;
    QCOMPARE(empty.rowCount(), 0);
}

void tst_PhoneNumbersModel::replacedAndAppended()
{
    PhoneNumbersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Replacing the whole list is announced as a single model reset.
    model.setNumbers({number(u"1"_s, QString(), 1), number(u"2"_s, QString(), 2)});
    QCOMPARE(reset.count(), 1);
    model.addNumber(number(u"3"_s, QString(), 3));
    QCOMPARE(inserted.count(), 1);
    // The third number is inserted at row 2, the first new row.
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(model.index(2).data(PhoneNumbersModel::PhoneNumberRole).toString(), u"3"_s);
    // An empty pointer is ignored: the count stays at 3.
    model.addNumber({});
    QCOMPARE(model.rowCount(), 3);
}

QTEST_GUILESS_MAIN(tst_PhoneNumbersModel)
#include "tst_phonenumbersmodel.moc"
