// The form fields' list: its one starting field, growth and shrinking, and
// setters that announce a role only when the field really changed.
#include "fieldlistmodel.h"
#include "typeregistratorprocessor.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Tests FieldListModel, a list model of FieldItem objects that it also hands out through
// dataList(), and tests FieldItem on its own. Each model setter takes a row, passes the value to
// that field, and emits dataChanged for that one role only when the field reports a change. A row
// outside the list logs a warning and changes nothing. A new model holds one empty field; addItem
// appends and removeItem deletes by row. A field's sub-value shows only when it was asked to show
// and also holds a sub-value.
class tst_FieldListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsWithOneEmptyFieldAndGrowsAtTheEnd();
    void settersAnnounceOnlyRealChanges_data();
    void settersAnnounceOnlyRealChanges();
    void subValueShowsOnlyWhenThereIsOne();
    void fieldKeepsTheWishToShowItsSubValue();
    void rowsOutOfRangeChangeNothing();
};

void tst_FieldListModel::initTestCase()
{
    // Registers the metatypes and then frees the registrar; the checks below fail if either named
    // type is missing.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    QVERIFY(QMetaType::fromName("FieldItem::FieldItemList").isValid());
    QVERIFY(QMetaType::fromName("FieldItem::State").isValid());
}

void tst_FieldListModel::startsWithOneEmptyFieldAndGrowsAtTheEnd()
{
    FieldListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), FieldListModel::ValueRole), QVariant(QString()));
    QCOMPARE(model.data(model.index(0), FieldListModel::SubValueVisibleRole), QVariant(false));
    QCOMPARE(model.data(model.index(0), FieldListModel::StateRole), QVariant(int(FieldItem::StateUnknown)));
    QCOMPARE(model.roleNames().value(FieldListModel::ValueRole), QByteArray("roleValue"));
    QCOMPARE(model.roleNames().value(FieldListModel::FieldIdRole), QByteArray("roleFieldId"));
    // Roles start at 257, one past Qt::UserRole.
    QCOMPARE(int(FieldListModel::ValueRole), 257);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addItem();
    model.addItem();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.count(), 2);
    // The second insertion covers row 2 alone: first and last are both 2.
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);

    // The list handed out shares the fields.
    model.setValue(2, QStringLiteral("third"));
    // The change made through the model is seen through dataList's pointer, so both refer to one
    // field.
    QCOMPARE(model.dataList().at(2)->value(), QStringLiteral("third"));
    model.removeItem(0);
    QCOMPARE(model.rowCount(), 2);
    // After row 0 is removed, the third field becomes row 1.
    QCOMPARE(model.data(model.index(1), FieldListModel::ValueRole).toString(), QStringLiteral("third"));
    // Role 0, the display role, is not served.
    QVERIFY(!model.data(model.index(1), 0).isValid());
}

void tst_FieldListModel::settersAnnounceOnlyRealChanges_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("value") << int(FieldListModel::ValueRole) << QVariant(QStringLiteral("+7 495"));
    QTest::newRow("state") << int(FieldListModel::StateRole) << QVariant(int(FieldItem::StateBusy));
    QTest::newRow("edit lock") << int(FieldListModel::EditLockRole) << QVariant(true);
    QTest::newRow("field id") << int(FieldListModel::FieldIdRole) << QVariant(qlonglong(8589934593));
    QTest::newRow("sub-value") << int(FieldListModel::SubValueRole) << QVariant(42);
}

void tst_FieldListModel::settersAnnounceOnlyRealChanges()
{
    QFETCH(int, role);
    QFETCH(QVariant, shown);
    FieldListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    FieldItem *field = model.dataList().constFirst().data();
    QSignalSpy value(field, &FieldItem::valueChanged);
    QSignalSpy state(field, &FieldItem::stateChanged);
    QSignalSpy lock(field, &FieldItem::editLockChanged);
    QSignalSpy id(field, &FieldItem::fieldIdChanged);
    QSignalSpy sub(field, &FieldItem::subValueChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Sums every field signal, so one check covers whichever role the row tests.
    const auto announced = [&] {
        return value.count() + state.count() + lock.count() + id.count() + sub.count();
    };
    const auto set = [&] {
        switch (role) {
        case FieldListModel::ValueRole:
            return model.setValue(0, shown.toString());
        case FieldListModel::StateRole:
            return model.setState(0, FieldItem::State(shown.toInt()));
        case FieldListModel::EditLockRole:
            return model.setEditLock(0, shown.toBool());
        case FieldListModel::FieldIdRole:
            return model.setFieldId(0, shown.toLongLong());
        default:
            return model.setSubValue(0, shown);
        }
    };
    set();
    QCOMPARE(announced(), 1);
    QCOMPARE(changed.count(), 1);
    // dataChanged names only the role that changed.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>({role}));
    QCOMPARE(model.data(model.index(0), role), shown);
    // The state signal carries the new state as a FieldItem::State.
    if (role == FieldListModel::StateRole)
        QCOMPARE(state.at(0).at(0).value<FieldItem::State>(), FieldItem::StateBusy);

    // The same again: nothing to tell.
    set();
    QCOMPARE(announced(), 1);
    QCOMPARE(changed.count(), 1);
}

void tst_FieldListModel::subValueShowsOnlyWhenThereIsOne()
{
    FieldListModel model;
    FieldItem *field = model.dataList().constFirst().data();
    QSignalSpy visible(field, &FieldItem::subValueVisibleChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Hiding what does not show changes nothing.
    model.setSubVisible(0, false);
    QCOMPARE(visible.count(), 0);
    QCOMPARE(changed.count(), 0);

    // Asked to show but holding no sub-value, the role still reads false; the field announces the
    // change of its wish anyway.
    model.setSubVisible(0, true);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>({int(FieldListModel::SubValueVisibleRole)}));
    QCOMPARE(model.data(model.index(0), FieldListModel::SubValueVisibleRole), QVariant(false));

    // The value arrives: it shows, and the field says its visibility moved.
    model.setSubValue(0, QStringLiteral("mobile"));
    QCOMPARE(visible.count(), 2);
    QCOMPARE(model.data(model.index(0), FieldListModel::SubValueVisibleRole), QVariant(true));
    QVERIFY(field->property("subValueVisible").toBool());
}

// The field itself compares with what it was told, not with what shows: a
// field hidden before its value came stays hidden when it comes.
void tst_FieldListModel::fieldKeepsTheWishToShowItsSubValue()
{
    FieldItem field(QStringLiteral("+74951234567"), QVariant());
    QSignalSpy visible(&field, &FieldItem::subValueVisibleChanged);

    // The first request changes the wish and is announced, though nothing shows yet.
    field.setSubVisible(true);
    QCOMPARE(visible.count(), 1);
    field.setSubVisible(true);
    QCOMPARE(visible.count(), 1);
    // With no sub-value yet, nothing shows.
    QVERIFY(!field.subValueVisible());

    field.setSubVisible(false);
    QCOMPARE(visible.count(), 2);
    field.setSubValue(QStringLiteral("mobile"));
    // The wish to hide holds even after a value arrives.
    QVERIFY(!field.subValueVisible());

    field.setSubVisible(true);
    QVERIFY(field.subValueVisible());
    // Clearing the value hides it again.
    field.setSubValue(QVariant());
    QVERIFY(!field.subValueVisible());
}

void tst_FieldListModel::rowsOutOfRangeChangeNothing()
{
    FieldListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // One row before the first and one past the last.
    for (const int row : {-1, 1}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not there")));
        model.setValue(row, QStringLiteral("lost"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not there")));
        model.removeItem(row);
        // index() outside the rows is invalid, so data gives nothing.
        QVERIFY(!model.data(model.index(row), FieldListModel::ValueRole).isValid());
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(model.rowCount(), 1);
}

QTEST_GUILESS_MAIN(tst_FieldListModel)
#include "tst_fieldlistmodel.moc"
