// The profile notification cards: numbering for the run, one card of each
// single kind, the phone-number rule, and changes asked from another thread.
#include "contactfactory.h"
#include "profilenotificationmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QThread>

using Type = ProfileNotificationModel::Type;

namespace {
constexpr int kTimeoutMs = 5000;

ProfileNotificationModel::Notification plainCard(Type type)
{
    ProfileNotificationModel::Notification notification;
    notification.id = 1000 + int(type);
    notification.type = type;
    notification.header = u"card"_qs;
    return notification;
}

QList<int> typesOf(const ProfileNotificationModel &model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), ProfileNotificationModel::TypeRole).toInt();
    return types;
}

int idAt(const ProfileNotificationModel &model, int row)
{
    return model.data(model.index(row), ProfileNotificationModel::IdRole).toInt();
}
} // namespace

class tst_ProfileNotificationModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsAreNumberedForTheRun();
    void singleKindIsShownOnce();
    void phoneNumberRule_data();
    void phoneNumberRule();
    void newContactsGetACardEach();
    void readsOutsideTheListAreNull();
    void changesFromTheWorkerThreadRunInTheListsThread();
};

void tst_ProfileNotificationModel::cardsAreNumberedForTheRun()
{
    ProfileNotificationModel first;
    first.setNotificationAccountCreation(true);
    const int base = idAt(first, 0);
    first.setNotificationPhoneNumber(true);
    QCOMPARE(idAt(first, 1), base + 1);
    // Neither clearing nor another list gives numbers back.
    first.clearNotifications();
    first.setNotificationAccountCreation(true);
    QCOMPARE(idAt(first, 0), base + 2);
    ProfileNotificationModel second;
    second.setNotificationPhoneNumber(true);
    QCOMPARE(idAt(second, 0), base + 3);
}

void tst_ProfileNotificationModel::singleKindIsShownOnce()
{
    ProfileNotificationModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    model.setNotificationAccountCreation(true);
    model.setNotificationAccountCreation(true);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.constLast().constFirst().toInt(), 1);
    const QModelIndex card = model.index(0);
    QCOMPARE(model.data(card, ProfileNotificationModel::IconRole).toString(),
             u"qrc:/icons/create_account_notification.svg"_qs);
    QCOMPARE(model.data(card, ProfileNotificationModel::HeaderColorRole).value<QColor>(),
             QColor(0xE1, 0x03, 0x1F));
    QVERIFY(!model.data(card, ProfileNotificationModel::ActionNameRole).toString().isEmpty());
    QCOMPARE(model.roleNames().value(ProfileNotificationModel::ActionDataRole), QByteArray("actionDataInt"));

    model.setNotificationAccountCreation(false);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(rows.count(), 2);
    // Hiding what is not shown changes nothing and says nothing.
    model.setNotificationAccountCreation(false);
    QCOMPARE(rows.count(), 2);
}

void tst_ProfileNotificationModel::phoneNumberRule_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("rowChanges");

    const QList<int> withContractAndBalance {Type::Welcome, Type::Contract, Type::Balance};
    QTest::newRow("not bought: number card, no contract or balance card")
        << int(AccountController::NotBought) << withContractAndBalance
        << QList<int> {Type::Welcome, Type::Number} << 3;
    QTest::newRow("not bought, number card already shown")
        << int(AccountController::NotBought) << QList<int> {Type::Number} << QList<int> {Type::Number} << 0;
    QTest::newRow("bought: number card goes")
        << int(AccountController::Bought) << QList<int> {Type::Number, Type::Contract}
        << QList<int> {Type::Contract} << 1;
    QTest::newRow("unknown without number card: nothing")
        << int(AccountController::UnknownPhoneNumber) << withContractAndBalance << withContractAndBalance
        << 0;
}

void tst_ProfileNotificationModel::phoneNumberRule()
{
    QFETCH(int, state);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, rowChanges);

    ProfileNotificationModel model;
    for (const int type : before)
        model.appendNotification(plainCard(Type(type)));
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    model.checkPhoneNumberNotification(AccountController::PhoneNumberState(state));
    QCOMPARE(typesOf(model), after);
    QCOMPARE(rows.count(), rowChanges);
}

void tst_ProfileNotificationModel::newContactsGetACardEach()
{
    ProfileNotificationModel model;
    const Model::Contacts::ContactPtr_t ann =
        Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    ann->setId(u"11"_qs);
    ann->setName(u"Ann"_qs);
    model.newContactsDetected({ann, ann});
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(idAt(model, 0) != idAt(model, 1));
    const QModelIndex card = model.index(1);
    QCOMPARE(model.data(card, ProfileNotificationModel::TypeRole).toInt(), int(Type::User));
    QVERIFY(model.data(card, ProfileNotificationModel::ContentRole).toString().contains(u"Ann"_qs));
    QCOMPARE(model.data(card, ProfileNotificationModel::ActionDataRole).value<Model::Contacts::Identity>(),
             ann->identity());
}

void tst_ProfileNotificationModel::readsOutsideTheListAreNull()
{
    ProfileNotificationModel model;
    model.setNotificationPhoneNumber(true);
    QVERIFY(model.data(model.index(0), ProfileNotificationModel::HeaderRole).isValid());
    QVERIFY(model.data(model.index(0), Qt::DisplayRole).isNull());
    // Only the row is read: an index of a longer list is no way past the end.
    const QStringListModel longer({u"a"_qs, u"b"_qs});
    QVERIFY(model.data(longer.index(1), ProfileNotificationModel::HeaderRole).isNull());
    QVERIFY(model.data(QModelIndex(), ProfileNotificationModel::HeaderRole).isNull());
    // Removing what is not there still announces the unchanged count.
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    model.removeNotificationById(-5);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.constFirst().constFirst().toInt(), 1);
}

void tst_ProfileNotificationModel::changesFromTheWorkerThreadRunInTheListsThread()
{
    ProfileNotificationModel model;
    QAbstractItemModelTester tester(&model);
    QList<QThread *> resetIn;
    connect(
        &model, &QAbstractItemModel::modelAboutToBeReset, this,
        [&resetIn] { resetIn << QThread::currentThread(); }, Qt::DirectConnection);
    QThread worker;
    worker.start();
    QObject workerContext;
    workerContext.moveToThread(&worker);
    bool done = false;
    QMetaObject::invokeMethod(&workerContext, [&model, &done] {
        model.setNotificationAccountCreation(true);
        // The change is in place when the call returns.
        model.checkPhoneNumberNotification(AccountController::NotBought);
        done = model.rowCount() == 2;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, kTimeoutMs);
    QCOMPARE(resetIn, (QList<QThread *> {QThread::currentThread(), QThread::currentThread()}));
    worker.quit();
    QVERIFY(worker.wait(kTimeoutMs));
}

QTEST_MAIN(tst_ProfileNotificationModel)
#include "tst_profilenotificationmodel.moc"
