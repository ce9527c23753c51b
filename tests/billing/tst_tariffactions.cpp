// The tariff actions through the queue and the worker thread, against the
// facade's web API client and accounts and the operator stand-in: which
// method asks for the plans on offer, what each action sends, and that each
// reports exactly one outcome, whatever the server or the network does.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "bundlesmodelrequestor.h"
#include "getcustomercharges.h"
#include "getcustomeroptionsremains.h"
#include "mainthreadlog.h"
#include "restorecustomerbundle.h"
#include "setbundlecustomer.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>
#include <type_traits>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;
using Kind = Model::Accounts::Base::Kind;

// Registered so std::optional<Kind> can be a QTest data column; an empty optional means no current
// account.
Q_DECLARE_METATYPE(std::optional<Kind>)

namespace {

// A successful plan offer: one bundle per name, titled with the name in upper case, under an empty
// digest.
QJsonObject offer(const QStringList &names)
{
    QJsonArray list;
    for (const QString &name : names)
        list.append(QJsonObject {{u"name"_qs, name}, {u"title"_qs, name.toUpper()}});
    return result({{u"digest"_qs, QJsonObject()}, {u"bundleList"_qs, list}});
}

// A money amount whose value may be text or a number, always in RUB.
QJsonObject amount(const QJsonValue &value)
{
    return {{u"value"_qs, value}, {u"currency"_qs, u"RUB"_qs}};
}

// How a call ends besides a plain answer.
enum class Trouble { None, NoNetwork, Dropped };

} // namespace

// Registered for use as a QTest data column.
Q_DECLARE_METATYPE(Trouble)

class tst_TariffActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void offerFollowsTheCurrentAccount_data();
    void offerFollowsTheCurrentAccount();
    void offerEndsOnceWhateverFails_data();
    void offerEndsOnceWhateverFails();
    void changingThePlan_data();
    void changingThePlan();
    void charges_data();
    void charges();
    void optionsRemain_data();
    void optionsRemain();

private:
    // Created in initTestCase rather than together with the test object.
    std::optional<MainThreadLog> m_log;
    bool answer(const QString &method, const QJsonObject &plan);
    // Sets the current account's kind on the facade, or clears the current account when kind is
    // empty; returns what onFacade reports.
    bool useAccount(std::optional<Kind> kind);
    // Queues action and waits until it is gone; every report it made before
    // is in told.
    template<typename Action> bool run(Action *action, Trouble trouble);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // The network state that run() switches off for NoNetwork rows.
    Platform::FakeNetworkPath m_path;
};

void tst_TariffActions::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // A scenario answering only getToken is in place before the facade's client signs in.
    QVERIFY(answer(QString(), {}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

void tst_TariffActions::cleanupTestCase()
{
    // The worker thread is stopped only if an Owner was ever made, with a 10 second limit.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // Clears the network factory installed for the tests.
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_TariffActions::answer(const QString &method, const QJsonObject &plan)
{
    QJsonObject methods {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}};
    if (!method.isEmpty())
        methods.insert(method, plan);
    return m_standIn.setScenario({{u"methods"_qs, methods}});
}

bool tst_TariffActions::useAccount(std::optional<Kind> kind)
{
    return onFacade([kind](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        // No kind: index -1 leaves no current account, as when nobody is signed in.
        if (!kind) {
            accounts.setCurrentIndex(-1);
            return;
        }
        // The first call adds one account with id 1; later calls reuse it.
        if (accounts.rowCount() == 0) {
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(1);
            account->setLogin(u"anna@company.test"_qs);
            accounts.add(account);
        }
        accounts.setCurrentIndex(0);
        // The kind is set on a copy and written back through edit, not on the current item in
        // place.
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        copy->setKind(*kind);
        accounts.edit(copy);
    });
}

template<typename Action> bool tst_TariffActions::run(Action *action, Trouble trouble)
{
    // NoNetwork turns the path off before the action is queued. The scope guard turns it back to
    // Wired on every return, so the next row starts with the network up.
    if (trouble == Trouble::NoNetwork)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    const auto restore = qScopeGuard([this] { m_path.setState(Platform::NetworkAccessibilityBits::Wired); });
    // The QPointer turns null once the action is deleted, which marks it as done. drainQueue then
    // lets the reports it queued arrive. The result is false if either wait fails.
    QPointer<Action> alive(action);
    owner()->inqueueAction(action);
    return QTest::qWaitFor([&alive] { return alive.isNull(); }, kTimeoutMs) && drainQueue();
}

void tst_TariffActions::offerFollowsTheCurrentAccount_data()
{
    QTest::addColumn<std::optional<Kind>>("kind");
    QTest::addColumn<QString>("method");
    // Only a VERIFIED account gets the customer's offer; every other kind, and no account, gets
    // the offer to anybody.
    QTest::newRow("nobody signed in") << std::optional<Kind>() << u"getAvailableBundle"_qs;
    QTest::newRow("verified customer")
        << std::optional<Kind>(Model::Accounts::Base::VERIFIED) << u"getAvailableBundleForCustomer"_qs;
    // A demo account has a token, yet is offered what anybody is.
    QTest::newRow("demo") << std::optional<Kind>(Model::Accounts::Base::DEMO) << u"getAvailableBundle"_qs;
    QTest::newRow("not verified") << std::optional<Kind>(Model::Accounts::Base::NOT_VERIFIED)
                                  << u"getAvailableBundle"_qs;
    QTest::newRow("registration being checked")
        << std::optional<Kind>(Model::Accounts::Base::CHECK_REGISTER) << u"getAvailableBundle"_qs;
}

void tst_TariffActions::offerFollowsTheCurrentAccount()
{
    QFETCH(std::optional<Kind>, kind);
    QFETCH(QString, method);
    // The two methods answer with different lists, so the names reported show which one was asked:
    // "start,office" for anybody, "office" for the customer.
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"getAvailableBundle"_qs, offer({u"start"_qs, u"office"_qs})},
                       {u"getAvailableBundleForCustomer"_qs, offer({u"office"_qs})}}}}));
    QVERIFY(useAccount(kind));

    auto *action = new IA_BundlesModelRequestor(thread());
    // The receiver gives the lambdas a context that ends with this function, so they never outlive
    // told.
    QObject receiver;
    QStringList told;
    connect(action, &IA_BundlesModelRequestor::bundlesReady, &receiver,
            [&told](const Bundle::BundleList &bundles) {
                QStringList names;
                for (const Bundle::BundlePtr &bundle : bundles)
                    names << bundle->name();
                told << names.join(QLatin1Char(','));
            });
    connect(action, &IA_BundlesModelRequestor::error, &receiver,
            [&told](ConnectionErrors::Type error) { told << u"error %1"_qs.arg(int(error)); });
    QVERIFY(run(action, Trouble::None));

    const bool forCustomer = method == QLatin1String("getAvailableBundleForCustomer");
    // Exactly one report: the bundle names joined by commas.
    QCOMPARE(told, QStringList {forCustomer ? u"office"_qs : u"start,office"_qs});
    // Only the expected method received a request, and it received one.
    QCOMPARE(m_standIn.bodiesOf(u"getAvailableBundleForCustomer"_qs).size(), forCustomer ? 1 : 0);
    const QList<QJsonObject> anybody = m_standIn.bodiesOf(u"getAvailableBundle"_qs);
    QCOMPARE(anybody.size(), forCustomer ? 0 : 1);
    // The offer to anybody names the product, never a customer's token.
    if (!forCustomer)
        QVERIFY(!anybody.first().value(u"params"_qs).toObject().contains(u"token"_qs));
}

void tst_TariffActions::offerEndsOnceWhateverFails_data()
{
    QTest::addColumn<std::optional<Kind>>("kind");
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<Trouble>("trouble");
    const std::optional<Kind> nobody;
    const std::optional<Kind> customer(Model::Accounts::Base::VERIFIED);
    // Four kinds of failure: an RPC error, HTTP 503 with an empty body, a dropped connection and
    // the network switched off.
    const QJsonObject refused = rpcError(-32000, u"Internal"_qs);
    const QJsonObject unavailable {{u"status"_qs, 503}, {u"body"_qs, QString()}};
    const QJsonObject dropped {{u"drop"_qs, true}};
    QTest::newRow("anybody: refused") << nobody << refused << Trouble::None;
    QTest::newRow("anybody: server unavailable") << nobody << unavailable << Trouble::None;
    QTest::newRow("anybody: connection dropped") << nobody << dropped << Trouble::Dropped;
    // The answer is a valid offer, so the only thing that can fail here is the network being off.
    QTest::newRow("anybody: no network") << nobody << offer({u"start"_qs}) << Trouble::NoNetwork;
    QTest::newRow("customer: refused") << customer << refused << Trouble::None;
    QTest::newRow("customer: server unavailable") << customer << unavailable << Trouble::None;
    QTest::newRow("customer: no network") << customer << offer({u"start"_qs}) << Trouble::NoNetwork;
}

// Every failure is one error(UnknownError): the plan list stops waiting.
void tst_TariffActions::offerEndsOnceWhateverFails()
{
    QFETCH(std::optional<Kind>, kind);
    QFETCH(QJsonObject, plan);
    QFETCH(Trouble, trouble);
    const QString method = kind ? u"getAvailableBundleForCustomer"_qs : u"getAvailableBundle"_qs;
    QVERIFY(answer(method, plan));
    QVERIFY(useAccount(kind));

    auto *action = new IA_BundlesModelRequestor(thread());
    QObject receiver;
    QStringList told;
    // The bundle list itself is ignored; here only the fact that bundlesReady was emitted counts.
    connect(action, &IA_BundlesModelRequestor::bundlesReady, &receiver, [&told] { told << u"bundles"_qs; });
    connect(action, &IA_BundlesModelRequestor::error, &receiver,
            [&told](ConnectionErrors::Type error) { told << u"error %1"_qs.arg(int(error)); });
    QVERIFY(run(action, trouble));
    // One report, and it is the error; bundlesReady is never emitted as well.
    QCOMPARE(told, QStringList {u"error %1"_qs.arg(int(ConnectionErrors::UnknownError))});
}

void tst_TariffActions::changingThePlan_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("told");
    const QString set = u"setCustomerBundle"_qs;
    const QString restore = u"restoreCustomerBundle"_qs;
    QTest::newRow("change taken") << set << result({{u"success"_qs, true}}) << Trouble::None
                                  << u"finished"_qs;
    // An empty result counts as success for a change. For a restore it is an error (see "restore
    // not confirmed").
    QTest::newRow("change confirmed without a word") << set << result({}) << Trouble::None << u"finished"_qs;
    // Never a success when the server says the change failed.
    QTest::newRow("change failed") << set << result({{u"success"_qs, false}}) << Trouble::None << u"error"_qs;
    QTest::newRow("change refused") << set << rpcError(-32000, u"Internal"_qs) << Trouble::None
                                    << u"error"_qs;
    QTest::newRow("change: connection dropped")
        << set << QJsonObject {{u"drop"_qs, true}} << Trouble::Dropped << u"error"_qs;
    // A successful answer is in place, so the error can only come from the network.
    QTest::newRow("change: no network") << set << result({}) << Trouble::NoNetwork << u"error"_qs;
    QTest::newRow("restore taken") << restore << result({{u"success"_qs, true}}) << Trouble::None
                                   << u"finished"_qs;
    QTest::newRow("restore not confirmed") << restore << result({}) << Trouble::None << u"error"_qs;
    QTest::newRow("restore failed") << restore << result({{u"success"_qs, false}}) << Trouble::None
                                    << u"error"_qs;
    QTest::newRow("restore: server unavailable")
        << restore << QJsonObject {{u"status"_qs, 503}, {u"body"_qs, QString()}} << Trouble::None
        << u"error"_qs;
    QTest::newRow("restore: no network")
        << restore << result({{u"success"_qs, true}}) << Trouble::NoNetwork << u"error"_qs;
}

void tst_TariffActions::changingThePlan()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, plan);
    QFETCH(Trouble, trouble);
    QVERIFY(answer(method, plan));
    QStringList told;
    QObject receiver;
    // A generic lambda: it takes the action type from the pointer so the same connections serve
    // either action, then runs it with this row's trouble.
    const auto listen = [&](auto *action) {
        using Action = std::remove_pointer_t<decltype(action)>;
        connect(action, &Action::finished, &receiver, [&told] { told << u"finished"_qs; });
        connect(action, &Action::error, &receiver, [&told] { told << u"error"_qs; });
        return this->run(action, trouble);
    };
    const bool set = method == QLatin1String("setCustomerBundle");
    // The change asks for the plan "office-2"; the restore takes no argument.
    QVERIFY(set ? listen(new IA_SetBundleCustomer(u"office-2"_qs)) : listen(new IA_RestoreCustomerBundle));
    // Reports are joined with commas, so a second report would break the comparison.
    QTEST(told.join(QLatin1Char(',')), "told");

    // A dropped connection may be tried again by the sender; the action
    // still reports once.
    const QList<QJsonObject> sent = m_standIn.bodiesOf(method);
    if (trouble == Trouble::Dropped)
        QVERIFY(!sent.isEmpty());
    else
        QCOMPARE(sent.size(), trouble == Trouble::NoNetwork ? 0 : 1);
    // The requested plan travels as params.bundle_name.
    if (set && !sent.isEmpty())
        QCOMPARE(sent.first().value(u"params"_qs).toObject().value(u"bundle_name"_qs).toString(),
                 u"office-2"_qs);
}

void tst_TariffActions::charges_data()
{
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("told");
    // Amounts come as text or as numbers. For example, "300.50" reads as 300.5 and prints as
    // "300.5", and the text total "1290.50" prints as "1290.5".
    QTest::newRow("charges and total") << result(
        {{u"charges"_qs,
          QJsonObject {{u"detail"_qs,
                        QJsonObject {{u"did_number"_qs, amount(u"300.50"_qs)}, {u"vpbx"_qs, amount(990)}}},
                       {u"total"_qs, amount(u"1290.50"_qs)}}}})
                                       << Trouble::None << u"did_number=300.5,vpbx=990 total 1290.5"_qs;
    // One amount that is not a number fails the whole answer; no partial list is reported.
    QTest::newRow("an amount that is none")
        << result({{u"charges"_qs,
                    QJsonObject {{u"detail"_qs, QJsonObject {{u"vpbx"_qs, amount(u"lots"_qs)}}},
                                 {u"total"_qs, amount(0)}}}})
        << Trouble::None << u"error"_qs;
    QTest::newRow("refused") << rpcError(-32000, u"Internal"_qs) << Trouble::None << u"error"_qs;
    QTest::newRow("connection dropped")
        << QJsonObject {{u"drop"_qs, true}} << Trouble::Dropped << u"error"_qs;
    QTest::newRow("no network") << result({}) << Trouble::NoNetwork << u"error"_qs;
}

void tst_TariffActions::charges()
{
    QFETCH(QJsonObject, plan);
    QFETCH(Trouble, trouble);
    QVERIFY(answer(u"getCustomerCharges"_qs, plan));
    auto *action = new IA_GetCustomerCharges;
    QObject receiver;
    QStringList told;
    // Each charge is written as name=amount, then the total follows.
    connect(action, &IA_GetCustomerCharges::finished, &receiver,
            [&told](const Charge::ChargeList &charges, const Money &total) {
                QStringList lines;
                for (const Charge::ChargePtr &charge : charges)
                    lines << charge->name() + QLatin1Char('=') + QString::number(charge->cost().amount);
                told << lines.join(QLatin1Char(',')) + u" total "_qs + QString::number(total.amount);
            });
    connect(action, &IA_GetCustomerCharges::error, &receiver, [&told] { told << u"error"_qs; });
    QVERIFY(run(action, trouble));
    // Reports are joined with ';', so two reports would show up as two parts.
    QTEST(told.join(QLatin1Char(';')), "told");
}

void tst_TariffActions::optionsRemain_data()
{
    QTest::addColumn<QJsonObject>("plan");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("told");
    // Counts come as text or as numbers. The four reported values are the minutes threshold and
    // remaining, then the messages threshold and remaining.
    QTest::newRow("counts") << result(
        {{u"minutes"_qs, QJsonObject {{u"threshold"_qs, u"1000"_qs}, {u"remaining"_qs, 420}}},
         {u"messages"_qs, QJsonObject {{u"threshold"_qs, 100}, {u"remaining"_qs, u"97"_qs}}}})
                            << Trouble::None << u"1000 420 100 97"_qs;
    // A threshold that is not a number, with no remaining count, gives an error instead of counts.
    QTest::newRow("a count that is none")
        << result({{u"minutes"_qs, QJsonObject {{u"threshold"_qs, u"many"_qs}}}}) << Trouble::None
        << u"error"_qs;
    QTest::newRow("refused") << rpcError(-32000, u"Internal"_qs) << Trouble::None << u"error"_qs;
    QTest::newRow("no network") << result({}) << Trouble::NoNetwork << u"error"_qs;
}

void tst_TariffActions::optionsRemain()
{
    QFETCH(QJsonObject, plan);
    QFETCH(Trouble, trouble);
    QVERIFY(answer(u"getCustomerOptionsRemains"_qs, plan));
    auto *action = new IA_GetCustomerOptionsRemains;
    QObject receiver;
    QStringList told;
    connect(action, &IA_GetCustomerOptionsRemains::finished, &receiver,
            [&told](int first, int second, int third, int fourth) {
                told << u"%1 %2 %3 %4"_qs.arg(first).arg(second).arg(third).arg(fourth);
            });
    connect(action, &IA_GetCustomerOptionsRemains::error, &receiver, [&told] { told << u"error"_qs; });
    QVERIFY(run(action, trouble));
    QTEST(told.join(QLatin1Char(';')), "told");
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(tst_TariffActions)
#include "tst_tariffactions.moc"
