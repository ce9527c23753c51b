// The profile notification cards: numbering for the run, one card of each
// single kind, the phone-number rule, and changes asked from another thread.
#include "contactfactory.h"
#include "databasethreadservice.h"
#include "profilenotificationmodel.h"
#include "settings.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QThread>

using Type = ProfileNotificationModel::Type;

namespace {
// The upper bound for each wait here: the settings load, the worker thread's change, and the
// worker's exit.
constexpr int kTimeoutMs = 5000;

// A card of the given type with only a header. Its id is 1000 plus the type's value, so cards of
// different types never share an id. Cases use it to fill a list without the model's own adders.
ProfileNotificationModel::Notification plainCard(Type type)
{
    ProfileNotificationModel::Notification notification;
    notification.id = 1000 + int(type);
    notification.type = type;
    notification.header = u"card"_qs;
    return notification;
}

// The TypeRole of each row in order, so one comparison checks both which cards are there and their
// order.
QList<int> typesOf(const ProfileNotificationModel &model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), ProfileNotificationModel::TypeRole).toInt();
    return types;
}

// The IdRole of a row; used to compare the ids handed out during the run.
int idAt(const ProfileNotificationModel &model, int row)
{
    return model.data(model.index(row), ProfileNotificationModel::IdRole).toInt();
}
} // namespace

class tst_ProfileNotificationModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void featureCardUnlessItsVersionWasOpened_data();
    void featureCardUnlessItsVersionWasOpened();
    void cardsAreNumberedForTheRun();
    void singleKindIsShownOnce();
    void catalogueOfSingleKinds_data();
    void catalogueOfSingleKinds();
    void batteryHelpOnlyForMakersThatStopBackgroundWork();
    void addersAlwaysAdd();
    void removingByTypeTakesTheFirstOrEvery();
    void phoneNumberRule_data();
    void phoneNumberRule();
    void newContactsGetACardEach();
    void readsOutsideTheListAreNull();
    void changesFromTheWorkerThreadRunInTheListsThread();
};

// The store is loaded first, with the running version already opened: the
// other cases start with an empty list.
void tst_ProfileNotificationModel::initTestCase()
{
    // The cases write to the settings store, so the run fails unless the home folder is isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // The -beta suffix lets the feature card's data be checked without it.
    QCoreApplication::setApplicationVersion(u"5.24.0.1-beta"_qs);
    Settings &settings = Settings::instance();
    // The spy exists before loadState is read, so a load finishing in between is still caught.
    QSignalSpy loaded(&settings, &Settings::settingsLoaded);
    QVERIFY(settings.loadState() == Settings::Loaded || loaded.wait(kTimeoutMs));
    settings.set(QString::fromUtf8(Settings::lastAppVersion), u"5.24.0.1"_qs);
}

void tst_ProfileNotificationModel::cleanupTestCase()
{
    DatabaseThreadService::release();
}

void tst_ProfileNotificationModel::featureCardUnlessItsVersionWasOpened_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("card");
    QTest::newRow("never opened") << QString() << true;
    QTest::newRow("this version") << u"5.24.0.1"_qs << false;
    QTest::newRow("an older version") << u"5.24.0.0"_qs << true;
    // Versions compare by their numbers: 5.9 came before 5.24, however the
    // texts sort.
    QTest::newRow("older though it sorts after as text") << u"5.9"_qs << true;
    // Newer than the running version: no card.
    QTest::newRow("a newer version") << u"5.25"_qs << false;
    // Trailing zero parts compare equal, so 5.24.0.1.0 counts as this version.
    QTest::newRow("the same with trailing zeros") << u"5.24.0.1.0"_qs << false;
    // A text with no numbers is treated like a version never opened.
    QTest::newRow("no version at all") << u"beta"_qs << true;
}

void tst_ProfileNotificationModel::featureCardUnlessItsVersionWasOpened()
{
    QFETCH(QString, opened);
    QFETCH(bool, card);
    Settings &settings = Settings::instance();
    const QString key = QString::fromUtf8(Settings::lastAppVersion);
    const QVariant before = settings.get(key);
    settings.set(key, opened);
    ProfileNotificationModel model;
    settings.set(key, before);
    QCOMPARE(model.checkExistsNotificationByType(Type::Feature), card);
    if (card) {
        // The card carries the version without its suffix.
        QCOMPARE(model.data(model.index(0), ProfileNotificationModel::ActionDataRole).toString(),
                 u"5.24.0.1"_qs);
    }
    // The check runs once per list.
    emit settings.settingsLoaded();
    QCOMPARE(model.rowCount(), card ? 1 : 0);
}

void tst_ProfileNotificationModel::cardsAreNumberedForTheRun()
{
    // Ids come from one counter for the whole run, shared by every list.
    ProfileNotificationModel first;
    first.setNotificationAccountCreation(true);
    // base depends on cards made in earlier cases, so only differences from it are compared.
    const int base = idAt(first, 0);
    first.setNotificationPhoneNumber(true);
    QCOMPARE(idAt(first, 1), base + 1);
    // Neither clearing nor another list gives numbers back.
    first.clearNotifications();
    first.setNotificationAccountCreation(true);
    // If base were 7, the first cards got 7 and 8, this one gets 9, and the second list's card
    // gets 10.
    QCOMPARE(idAt(first, 0), base + 2);
    ProfileNotificationModel second;
    second.setNotificationPhoneNumber(true);
    QCOMPARE(idAt(second, 0), base + 3);
}

void tst_ProfileNotificationModel::singleKindIsShownOnce()
{
    ProfileNotificationModel model;
    // The tester checks the model's signals and indexes for the whole case.
    QAbstractItemModelTester tester(&model);
    // rowChanged carries the new row count as its first argument.
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    model.setNotificationAccountCreation(true);
    model.setNotificationAccountCreation(true);
    // The second show adds nothing: one row and one rowChanged.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rows.count(), 1);
    // The one signal so far reports a count of 1.
    QCOMPARE(rows.constLast().constFirst().toInt(), 1);
    const QModelIndex card = model.index(0);
    QCOMPARE(model.data(card, ProfileNotificationModel::IconRole).toString(),
             u"qrc:/icons/create_account_notification.svg"_qs);
    QCOMPARE(model.data(card, ProfileNotificationModel::HeaderColorRole).value<QColor>(),
             QColor(0xE1, 0x03, 0x1F));
    QVERIFY(!model.data(card, ProfileNotificationModel::ActionNameRole).toString().isEmpty());
    // In QML the action data is read as actionDataInt.
    QCOMPARE(model.roleNames().value(ProfileNotificationModel::ActionDataRole), QByteArray("actionDataInt"));

    model.setNotificationAccountCreation(false);
    QCOMPARE(model.rowCount(), 0);
    // Hiding removes the card and signals a second time.
    QCOMPARE(rows.count(), 2);
    // Hiding what is not shown changes nothing and says nothing.
    model.setNotificationAccountCreation(false);
    QCOMPARE(rows.count(), 2);
}

void tst_ProfileNotificationModel::catalogueOfSingleKinds_data()
{
    // Each row gives one single kind with the icon, header color name, header text and button text
    // the model gives it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("action");

    QTest::newRow("welcome") << int(Type::Welcome) << u"qrc:/icons/welcome.svg"_qs << u"#0984e0"_qs
                             << u"Welcome!"_qs << u"Run guide"_qs;
    QTest::newRow("low balance") << int(Type::Balance) << u"qrc:/icons/balance_low.svg"_qs << u"#e1031f"_qs
                                 << u"Your balance is low"_qs << u"Top up"_qs;
    QTest::newRow("contract") << int(Type::Contract) << u"qrc:/icons/company_info.svg"_qs << u"#e1031f"_qs
                              << u"Sign a contract"_qs << u"Sign"_qs;
    QTest::newRow("number") << int(Type::Number) << u"qrc:/icons/choose_number.svg"_qs << u"#e1031f"_qs
                            << u"Choose number"_qs << u"Choose number"_qs;
    QTest::newRow("account creation")
        << int(Type::AccountRequired) << u"qrc:/icons/create_account_notification.svg"_qs << u"#e1031f"_qs
        << u"Create Account"_qs << u"Create Account"_qs;
    QTest::newRow("background mode") << int(Type::BackgroundMode)
                                     << u"qrc:/icons/notification_settings.svg"_qs << u"#e1031f"_qs
                                     << u"Enable Background Mode"_qs << u"Go to Settings"_qs;
    QTest::newRow("low-end device") << int(Type::LowEndDevice) << u"qrc:/icons/notification_settings.svg"_qs
                                    << u"#e1031f"_qs << u"Simplified UI is on"_qs << u"Go to Settings"_qs;
    QTest::newRow("notifications off")
        << int(Type::RuntimeNotification) << u"qrc:/icons/balance_low.svg"_qs << u"#e1031f"_qs
        << u"Notifications disabled!"_qs << u"Go to Settings"_qs;
}

void tst_ProfileNotificationModel::catalogueOfSingleKinds()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    QFETCH(QString, color);
    QFETCH(QString, header);
    QFETCH(QString, action);

    ProfileNotificationModel model;
    // Maps each single kind to its setter; any other kind fails the case.
    const auto toggle = [&model](Type kind, bool show) {
        switch (kind) {
        case Type::Welcome:
            return model.setNotificationWelcome(show);
        case Type::Balance:
            return model.setNotificationLowBalance(show);
        case Type::Contract:
            return model.setNotificationAccountProfile(show);
        case Type::Number:
            return model.setNotificationPhoneNumber(show);
        case Type::AccountRequired:
            return model.setNotificationAccountCreation(show);
        case Type::BackgroundMode:
            return model.setNotificationBackgroundMode(show);
        case Type::LowEndDevice:
            return model.setLowEndDeviceNotification(show);
        case Type::RuntimeNotification:
            return model.setRuntimeNotification(show);
        default:
            QFAIL("not a single kind");
        }
    };
    // Another card first, so the card is appended below it.
    model.appendNotification(plainCard(Type::Custom));
    // The spy starts after the plain card, so only the toggles are counted.
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    toggle(Type(type), true);
    toggle(Type(type), true);
    // The second show is ignored, so the list is the custom card, then this kind.
    QCOMPARE(typesOf(model), QList<int>({int(Type::Custom), type}));
    QCOMPARE(rows.count(), 1);
    const QModelIndex card = model.index(1);
    QCOMPARE(model.data(card, ProfileNotificationModel::IconRole).toString(), icon);
    // The color is compared through name(), which gives the lowercase #rrggbb form the data rows
    // use.
    QCOMPARE(model.data(card, ProfileNotificationModel::HeaderColorRole).value<QColor>().name(), color);
    QCOMPARE(model.data(card, ProfileNotificationModel::HeaderRole).toString(), header);
    QVERIFY(!model.data(card, ProfileNotificationModel::ContentRole).toString().isEmpty());
    QCOMPARE(model.data(card, ProfileNotificationModel::ActionNameRole).toString(), action);
    // Single kinds carry no action data.
    QVERIFY(model.data(card, ProfileNotificationModel::ActionDataRole).isNull());

    toggle(Type(type), false);
    QCOMPARE(typesOf(model), QList<int>({int(Type::Custom)}));
    toggle(Type(type), false);
    // Of the two hides, only the first removes a card and signals: two changes in all, counting
    // the show.
    QCOMPARE(rows.count(), 2);
}

void tst_ProfileNotificationModel::batteryHelpOnlyForMakersThatStopBackgroundWork()
{
    // This desktop names no maker: the card neither comes nor goes.
    ProfileNotificationModel model;
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    // On this desktop the show is ignored.
    model.setNotificationBatteryHelp(true);
    QCOMPARE(model.rowCount(), 0);
    // A battery card appended directly is not removed by hiding either; the append is the only
    // change signalled.
    model.appendNotification(plainCard(Type::BatteryHelp));
    model.setNotificationBatteryHelp(false);
    QCOMPARE(typesOf(model), QList<int>({int(Type::BatteryHelp)}));
    QCOMPARE(rows.count(), 1);
}

void tst_ProfileNotificationModel::addersAlwaysAdd()
{
    ProfileNotificationModel model;
    // Unlike the single kinds, update cards are added on every call: two rows.
    model.addUpdateAvailabelNotification();
    model.addUpdateAvailabelNotification();
    model.addCustomNotification(u"Maintenance"_qs, u"Tonight at 2"_qs, QDateTime::currentDateTime());
    QCOMPARE(typesOf(model),
             QList<int>({int(Type::UpdateAvailable), int(Type::UpdateAvailable), int(Type::Custom)}));
    QCOMPARE(model.data(model.index(0), ProfileNotificationModel::HeaderRole).toString(),
             u"Time to update!"_qs);
    QCOMPARE(model.data(model.index(0), ProfileNotificationModel::ActionNameRole).toString(),
             u"UPDATE APP"_qs);
    const QModelIndex custom = model.index(2);
    QCOMPARE(model.data(custom, ProfileNotificationModel::HeaderRole).toString(), u"Maintenance"_qs);
    QCOMPARE(model.data(custom, ProfileNotificationModel::ContentRole).toString(), u"Tonight at 2"_qs);
    // No button.
    QVERIFY(model.data(custom, ProfileNotificationModel::ActionNameRole).toString().isEmpty());

    ProfileNotificationModel dummy;
    // fillDummyData gives a contract card, then a welcome card.
    dummy.fillDummyData();
    QCOMPARE(typesOf(dummy), QList<int>({int(Type::Contract), int(Type::Welcome)}));
}

void tst_ProfileNotificationModel::removingByTypeTakesTheFirstOrEvery()
{
    ProfileNotificationModel model;
    model.addNotificationNewFunctionality(u"one"_qs, u"5.1"_qs);
    model.setNotificationWelcome(true);
    model.addNotificationNewFunctionality(u"two"_qs, u"5.2"_qs);
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    // Removing by type takes only the first Feature card, the one named "one".
    model.removeNotificationsByType(Type::Feature);
    QCOMPARE(typesOf(model), QList<int>({int(Type::Welcome), int(Type::Feature)}));
    model.addNotificationNewFunctionality(u"three"_qs, u"5.3"_qs);
    // Removing every card of a type takes both "two" and "three".
    model.removeEveryNotificationOfType(Type::Feature);
    QCOMPARE(typesOf(model), QList<int>({int(Type::Welcome)}));
    // Three changes: the first removal, the add of "three", and the full removal, which signals
    // once for two cards. The last one reports the single welcome card left.
    QCOMPARE(rows.count(), 3);
    QCOMPARE(rows.constLast().constFirst().toInt(), 1);
}

void tst_ProfileNotificationModel::phoneNumberRule_data()
{
    // The columns are: the phone number state, the cards placed beforehand, the cards expected
    // after the check, and how many rowChanged signals it gives.
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("rowChanges");

    const QList<int> withContractAndBalance {Type::Welcome, Type::Contract, Type::Balance};
    // NotBought removes the contract and balance cards and appends a number card: 3 signals, one
    // for each change.
    QTest::newRow("not bought: number card, no contract or balance card")
        << int(AccountController::NotBought) << withContractAndBalance
        << QList<int> {Type::Welcome, Type::Number} << 3;
    // With a number card already there, nothing changes and nothing is signalled.
    QTest::newRow("not bought, number card already shown")
        << int(AccountController::NotBought) << QList<int> {Type::Number} << QList<int> {Type::Number} << 0;
    // Bought removes only the number card; the contract card stays.
    QTest::newRow("bought: number card goes")
        << int(AccountController::Bought) << QList<int> {Type::Number, Type::Contract}
        << QList<int> {Type::Contract} << 1;
    // An unknown state leaves the list alone when it has no number card.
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
    // The cards are placed before the spy, so only the rule's own changes are counted.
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
    // The same contact twice gives two cards with different ids; repeats are not merged.
    model.newContactsDetected({ann, ann});
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(idAt(model, 0) != idAt(model, 1));
    const QModelIndex card = model.index(1);
    QCOMPARE(model.data(card, ProfileNotificationModel::TypeRole).toInt(), int(Type::User));
    QVERIFY(model.data(card, ProfileNotificationModel::ContentRole).toString().contains(u"Ann"_qs));
    // The card's action data is the contact's identity.
    QCOMPARE(model.data(card, ProfileNotificationModel::ActionDataRole).value<Model::Contacts::Identity>(),
             ann->identity());
}

void tst_ProfileNotificationModel::readsOutsideTheListAreNull()
{
    ProfileNotificationModel model;
    model.setNotificationPhoneNumber(true);
    QVERIFY(model.data(model.index(0), ProfileNotificationModel::HeaderRole).isValid());
    // A role the model does not serve, such as DisplayRole, reads as null.
    QVERIFY(model.data(model.index(0), Qt::DisplayRole).isNull());
    // Only the row is read: an index of a longer list is no way past the end.
    const QStringListModel longer({u"a"_qs, u"b"_qs});
    QVERIFY(model.data(longer.index(1), ProfileNotificationModel::HeaderRole).isNull());
    // An invalid index reads as null.
    QVERIFY(model.data(QModelIndex(), ProfileNotificationModel::HeaderRole).isNull());
    // Removing what is not there still announces the unchanged count.
    QSignalSpy rows(&model, &ProfileNotificationModel::rowChanged);
    model.removeNotificationById(-5);
    QCOMPARE(rows.count(), 1);
    // The count reported is still 1, as the card was not removed.
    QCOMPARE(rows.constFirst().constFirst().toInt(), 1);
}

void tst_ProfileNotificationModel::changesFromTheWorkerThreadRunInTheListsThread()
{
    // The list lives on the test thread, while its setters are called from a worker thread.
    ProfileNotificationModel model;
    QAbstractItemModelTester tester(&model);
    QList<QThread *> resetIn;
    connect(
        &model, &QAbstractItemModel::modelAboutToBeReset, this,
        [&resetIn] { resetIn << QThread::currentThread(); }, Qt::DirectConnection);
    QThread worker;
    worker.start();
    QObject workerContext;
    // workerContext lives in the worker, so the queued lambda runs on that thread.
    workerContext.moveToThread(&worker);
    bool done = false;
    QMetaObject::invokeMethod(&workerContext, [&model, &done] {
        model.setNotificationAccountCreation(true);
        // The change is in place when the call returns.
        model.checkPhoneNumberNotification(AccountController::NotBought);
        // Two rows: the account creation card and the number card that NotBought appends.
        done = model.rowCount() == 2;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, kTimeoutMs);
    // Two resets, both on the test's thread, though both changes were asked for from the worker.
    QCOMPARE(resetIn, (QList<QThread *> {QThread::currentThread(), QThread::currentThread()}));
    // The worker is stopped and waited for before it goes out of scope.
    worker.quit();
    QVERIFY(worker.wait(kTimeoutMs));
}

QTEST_MAIN(tst_ProfileNotificationModel)
#include "tst_profilenotificationmodel.moc"
