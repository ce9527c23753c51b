// Which features the signed-in user may see: the compiled-in grant table
// read by its observer, the informer following the account that the test's
// facade holds, and the plain table of actions by role.
#include "../interactor/fakeaccountcontroller.h"
#include "accountsmodel.h"
#include "currentaccountbillingobserver.h"
#include "currentaccountusertypeobserver.h"
#include "grantrules.h"
#include "grantsettingsobserver.h"
#include "informator.h"
#include "informatoracceptor.h"
#include "table.h"
#include "webactiontesting.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Utility::RoleSeparation;
using namespace Interactor::Action;
using Account = Model::Accounts::Base;
using WebActionTesting::runOn;

namespace {

// These are the features grantedBy asks about, in this order. The expected lists in
// compiledTableByRoleAndBilling_data must follow the same order, because QCOMPARE on a QStringList
// counts order.
const QStringList kFeatures {u"analytics"_qs, u"recordings"_qs,   u"payments"_qs,  u"numbers"_qs,
                             u"services"_qs,  u"account"_qs,      u"blacklist"_qs, u"avatar"_qs,
                             u"history"_qs,   u"cloudhistory"_qs, u"workplaces"_qs};

// isFeatureGranted and Table both read their rules from under a "features" key, so bare rules are
// wrapped in this shape first.
QJsonObject features(const QJsonObject &rules)
{
    return {{u"features"_qs, rules}};
}

// Features granted by the compiled-in table to a role and billing.
QStringList grantedBy(const QJsonObject &table, const QString &role, const QString &billing)
{
    QStringList granted;
    // The loop keeps the kFeatures order, so the result can be compared as a list.
    for (const QString &feature : kFeatures) {
        if (isFeatureGranted(table, feature, role, billing))
            granted << feature;
    }
    return granted;
}

} // namespace

class tst_RoleSeparation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compiledTableByRoleAndBilling_data();
    void compiledTableByRoleAndBilling();
    void rules_data();
    void rules();
    void informatorFollowsTheCurrentAccount();
    void informatorWithoutAccountDeniesRoleFeatures();
    void repeatedDeliveries();
    void observersOfAGoneContextDeliverNothing();
    void table_data();
    void table();
    void factoryTableDeniesEverything();
    void acceptorForgetsAGoneInformator();

private:
    // Builds an informator whose observers run on the facade here, from the
    // event loop.
    std::unique_ptr<Informator> informatorOn(FacadeWithFakeController &facade);
    void makeCurrent(FacadeWithFakeController &facade, Account::Type type, const QString &billing);
};

// Each row is a role and a billing with every feature the compiled-in table grants them. On zel an
// administrator gets all the features but cloudhistory. On itl, history and workplaces give way to
// cloudhistory.
void tst_RoleSeparation::compiledTableByRoleAndBilling_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QStringList>("granted");

    QTest::newRow("administrator on zel")
        << u"admin"_qs << u"zel"_qs
        << QStringList {u"analytics"_qs, u"recordings"_qs, u"payments"_qs, u"numbers"_qs, u"services"_qs,
                        u"account"_qs,   u"blacklist"_qs,  u"avatar"_qs,   u"history"_qs, u"workplaces"_qs};
    QTest::newRow("administrator on itl")
        << u"admin"_qs << u"itl"_qs
        << QStringList {u"analytics"_qs, u"recordings"_qs, u"payments"_qs, u"account"_qs, u"cloudhistory"_qs};
    QTest::newRow("employee on zel") << u"employee"_qs << u"zel"_qs
                                     << QStringList {u"analytics"_qs, u"recordings"_qs, u"avatar"_qs,
                                                     u"history"_qs, u"workplaces"_qs};
    QTest::newRow("employee on itl") << u"employee"_qs << u"itl"_qs
                                     << QStringList {u"analytics"_qs, u"recordings"_qs, u"cloudhistory"_qs};
    // An empty user type gets exactly the employee-on-zel list.
    QTest::newRow("no user type yet")
        << QString() << u"zel"_qs
        << QStringList {u"analytics"_qs, u"recordings"_qs, u"avatar"_qs, u"history"_qs, u"workplaces"_qs};
    // Billing names are compared exactly.
    QTest::newRow("billing in other letter case")
        << u"admin"_qs << u"ZEL"_qs
        << QStringList {u"analytics"_qs, u"recordings"_qs, u"payments"_qs, u"account"_qs};
}

void tst_RoleSeparation::compiledTableByRoleAndBilling()
{
    QFETCH(QString, role);
    QFETCH(QString, billing);
    QFETCH(QStringList, granted);
    // The check for an empty table makes a resource that cannot be read fail here, rather than
    // only as a mismatch in the lists.
    const QJsonObject table = IA_Rs_CreateGrantSettingsObserver::readDefaultsFromResources();
    QVERIFY(!table.isEmpty());
    QCOMPARE(grantedBy(table, role, billing), granted);
}

// Each row is a single rule for the feature "x", asked about for an administrator on zel.
void tst_RoleSeparation::rules_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("granted");

    const QJsonArray admin {u"admin"_qs};
    const QJsonArray zel {u"zel"_qs};
    // enabled false wins even when both the role and the billing are listed.
    QTest::newRow("disabled, even for a listed administrator")
        << QJsonObject {{u"enabled"_qs, false}, {u"roles"_qs, admin}, {u"billings"_qs, zel}} << false;
    // Only a JSON boolean counts as enabled; the text "yes" denies.
    QTest::newRow("enabled that is no boolean") << QJsonObject {{u"enabled"_qs, u"yes"_qs}} << false;
    QTest::newRow("enabled absent") << QJsonObject {{u"billings"_qs, zel}} << true;
    // An empty object denies, yet enabled true with no roles or billings grants, as the last row
    // shows.
    QTest::newRow("empty rule") << QJsonObject {} << false;
    QTest::newRow("empty roles") << QJsonObject {{u"roles"_qs, QJsonArray {}}} << false;
    QTest::newRow("empty billings") << QJsonObject {{u"billings"_qs, QJsonArray {}}} << false;
    QTest::newRow("other members ignored")
        << QJsonObject {{u"enabled"_qs, true}, {u"colour"_qs, u"red"_qs}} << true;
}

void tst_RoleSeparation::rules()
{
    QFETCH(QJsonObject, rule);
    QFETCH(bool, granted);
    const QJsonObject rules {{u"x"_qs, rule}};
    QCOMPARE(isFeatureGranted(features(rules), u"x"_qs, u"admin"_qs, u"zel"_qs), granted);
    // A feature the table does not name is denied.
    QVERIFY(!isFeatureGranted(features(rules), u"y"_qs, u"admin"_qs, u"zel"_qs));
    // Features given as a text, not an object, are denied too.
    QVERIFY(!isFeatureGranted(features({{u"x"_qs, u"granted"_qs}}), u"x"_qs, u"admin"_qs, u"zel"_qs));
}

// The Informator hands each observer action to this callback, which posts it to the facade. The
// lambda keeps a reference to the facade, so the facade must outlive the informator; each case
// declares the informator after its facade.
std::unique_ptr<Informator> tst_RoleSeparation::informatorOn(FacadeWithFakeController &facade)
{
    // Run later, as the worker thread would: nothing is known at first.
    return std::make_unique<Informator>(
        [&facade](InteractorBase *action) {
            // The queued call defers runOn to a later turn of the event loop. That is why an
            // informator asked at once knows no grants yet.
            QMetaObject::invokeMethod(
                &facade, [&facade, action] { runOn(&facade, action); }, Qt::QueuedConnection);
        },
        nullptr);
}

// The account is added to the model before it is made current.
void tst_RoleSeparation::makeCurrent(FacadeWithFakeController &facade, Account::Type type,
                                     const QString &billing)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(u"alice"_qs);
    account->setType(type);
    account->setBilling(billing);
    facade.accountsModel().add(account);
    facade.accountsModel().setCurrent(account);
}

void tst_RoleSeparation::informatorFollowsTheCurrentAccount()
{
    FacadeWithFakeController facade;
    // A plain user on zel is an employee on zel, so workplaces is granted and payments is not.
    makeCurrent(facade, Account::USER_TYPE_USER, u"zel"_qs);
    const std::unique_ptr<Informator> informator = informatorOn(facade);
    // Nothing is known before the deliveries arrive.
    QVERIFY(!informator->isGranted(u"analytics"_qs));
    // QTRY_VERIFY spins the event loop until the queued observers have delivered.
    QTRY_VERIFY(informator->isGranted(u"workplaces"_qs));
    QVERIFY(!informator->isGranted(u"payments"_qs));

    // Later changes of the controller reach the informer too.
    QSignalSpy changed(informator.get(), &Informator::grantChanged);
    emit facade.controller().accountUserTypeChanged(Account::USER_TYPE_ADMIN);
    QTRY_VERIFY(informator->isGranted(u"payments"_qs));
    emit facade.controller().accountBillingChanged(u"itl"_qs);
    QTRY_VERIFY(informator->isGranted(u"cloudhistory"_qs));
    QVERIFY(!informator->isGranted(u"workplaces"_qs));
    // The two grantChanged signals come from the type change and the billing change, one each.
    QCOMPARE(changed.size(), 2);
}

void tst_RoleSeparation::informatorWithoutAccountDeniesRoleFeatures()
{
    FacadeWithFakeController facade;
    const std::unique_ptr<Informator> informator = informatorOn(facade);
    QSignalSpy changed(informator.get(), &Informator::grantChanged);
    // Nothing is granted until the first delivery arrives, which is waited for here for up to 5000
    // ms.
    QVERIFY(changed.wait(5000));
    // analytics and recordings are granted in every row of the compiled table, even with no
    // account.
    QVERIFY(informator->isGranted(u"analytics"_qs));
    QVERIFY(informator->isGranted(u"recordings"_qs));
    for (const QString &feature : {u"payments"_qs, u"numbers"_qs, u"account"_qs, u"history"_qs})
        QVERIFY2(!informator->isGranted(feature), qPrintable(feature));
    // The type and billing come with the next change of the controller.
    emit facade.controller().accountBillingChanged(u"zel"_qs);
    // history appears once a billing of zel is known, as in the row where no user type is known
    // yet.
    QTRY_VERIFY(informator->isGranted(u"history"_qs));
}

// The same user type or billing twice: one announcement; the grant table
// twice: two.
void tst_RoleSeparation::repeatedDeliveries()
{
    FacadeWithFakeController facade;
    makeCurrent(facade, Account::USER_TYPE_ADMIN, u"zel"_qs);
    const std::unique_ptr<Informator> informator = informatorOn(facade);
    QTRY_VERIFY(informator->isGranted(u"numbers"_qs));
    QSignalSpy changed(informator.get(), &Informator::grantChanged);
    // The user type admin and the billing zel repeat what is already current, and the second itl
    // repeats the first. Only the first itl changes anything, so there is one grantChanged.
    emit facade.controller().accountUserTypeChanged(Account::USER_TYPE_ADMIN);
    emit facade.controller().accountBillingChanged(u"zel"_qs);
    emit facade.controller().accountBillingChanged(u"itl"_qs);
    emit facade.controller().accountBillingChanged(u"itl"_qs);
    QTRY_COMPARE(changed.size(), 1);
    // The queue is drained once more, so that a late duplicate signal would still be counted.
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 1);

    // The grant table is delivered twice more, with the same content each time. Each delivery
    // announces, so the count rises from 1 to 3.
    for (int i = 0; i < 2; ++i) {
        runOn(&facade,
              new IA_Rs_CreateGrantSettingsObserver(
                  informator.get(), [&informator](const QJsonObject &settings) {
                      // updateGrantSettings is called by name, so Informator must expose it to the
                      // meta-object system.
                      QMetaObject::invokeMethod(informator.get(), "updateGrantSettings",
                                                Q_ARG(QJsonObject, settings));
                  }));
    }
    QTRY_COMPARE(changed.size(), 3);
}

void tst_RoleSeparation::observersOfAGoneContextDeliverNothing()
{
    FacadeWithFakeController facade;
    makeCurrent(facade, Account::USER_TYPE_ADMIN, u"zel"_qs);
    int deliveries = 0;
    auto context = std::make_unique<QObject>();
    auto *grant = new IA_Rs_CreateGrantSettingsObserver(context.get(),
                                                        [&deliveries](const QJsonObject &) { ++deliveries; });
    auto *type = new IA_Rs_CreateCurrentAccountUserTypeObserver(
        context.get(), [&deliveries](Account::Type) { ++deliveries; });
    auto *billing = new IA_Rs_CreateCurrentAccountBillingObserver(
        context.get(), [&deliveries](const QString &) { ++deliveries; });
    // The context is destroyed before any observer runs, so every observer finds its context gone.
    context.reset();
    runOn(&facade, grant);
    runOn(&facade, type);
    runOn(&facade, billing);
    emit facade.controller().accountBillingChanged(u"itl"_qs);
    // processEvents runs anything the runs or the billing change had queued before the count is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(deliveries, 0);
}

// Role names are compared exactly. Array elements that are not text are skipped, so the number 1
// does not match the text "1", and an array of numbers alone grants nothing.
void tst_RoleSeparation::table_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("granted");

    QTest::newRow("listed role") << u"call"_qs << u"admin"_qs << true;
    QTest::newRow("second listed role") << u"call"_qs << u"employee"_qs << true;
    QTest::newRow("role in other letter case") << u"call"_qs << u"Admin"_qs << false;
    QTest::newRow("role not listed") << u"pay"_qs << u"employee"_qs << false;
    QTest::newRow("non-text elements skipped") << u"pay"_qs << u"1"_qs << false;
    QTest::newRow("no text element: no entry") << u"none"_qs << QString() << false;
    QTest::newRow("unknown action") << u"fly"_qs << u"admin"_qs << false;
}

void tst_RoleSeparation::table()
{
    QFETCH(QString, action);
    QFETCH(QString, role);
    QFETCH(bool, granted);
    const Table table(features({{u"call"_qs, QJsonArray {u"admin"_qs, u"employee"_qs}},
                                {u"pay"_qs, QJsonArray {u"admin"_qs, 1, true}},
                                {u"none"_qs, QJsonArray {2}}}));
    QCOMPARE(table.isActionGranted(action, role), granted);
}

// The program carries no table of actions: every pair is denied.
void tst_RoleSeparation::factoryTableDeniesEverything()
{
    // instance returns the same pointer on every call.
    Table *table = TableFactory::instance();
    QVERIFY(table);
    QCOMPARE(TableFactory::instance(), table);
    for (const QString &feature : kFeatures) {
        QVERIFY(!table->isActionGranted(feature, u"admin"_qs));
        QVERIFY(!table->isActionGranted(feature, u"employee"_qs));
    }
}

void tst_RoleSeparation::acceptorForgetsAGoneInformator()
{
    InformatorAcceptor acceptor;
    QVERIFY(!acceptor.informator());
    // The callback deletes each action without running it, so this informator never gets a
    // delivery.
    auto *informator = new Informator([](InteractorBase *action) { delete action; }, nullptr);
    acceptor.setInformator(informator);
    QCOMPARE(acceptor.informator(), informator);
    // Deleting the informator is enough for the acceptor to report none; nothing is cleared by
    // hand.
    delete informator;
    QVERIFY(!acceptor.informator());
}

QTEST_GUILESS_MAIN(tst_RoleSeparation)
#include "tst_roleseparation.moc"
