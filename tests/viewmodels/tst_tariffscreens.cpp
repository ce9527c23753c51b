// The tariff screens' view models over the real queue, the facade's bundles
// manager and web API client, and the operator stand-in: what each screen
// shows of the customer's bundles, fee and remains, what it asks the server
// for, and where it navigates.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "bundledescriptionviewmodel.h"
#include "bundlelistviewmodel.h"
#include "bundlemonthlyfeeviewmodel.h"
#include "bundlesmodel.h"
#include "bundleviewmodel.h"
#include "chargesmodel.h"
#include "mainthreadlog.h"
#include "requestcustomerbundle.h"
#include "servicesviewmodel.h"
#include "subscriptionfeeviewmodel.h"
#include "valuesofbundlemodel.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;

namespace {

// Builds one price line: the amount is always in RUB, and a periodicity member is added only when
// one is given. So price(2.5) has no periodicity, while price(1500, "monthly") has one.
QJsonObject price(double value, const QString &periodicity = {})
{
    QJsonObject line {{u"price"_qs, QJsonObject {{u"value"_qs, value}, {u"currency"_qs, u"RUB"_qs}}}};
    if (!periodicity.isEmpty())
        line.insert(u"periodicity"_qs, periodicity);
    return line;
}

// A bundle as the server describes it; with a fee, an MGP price and one
// included product unless bare.
QJsonObject bundle(const QString &name, bool bare = false)
{
    // The title is the upper-cased name, which is what the screens show as the bundle's title:
    // "basic" comes out as "BASIC". A bare bundle carries neither price nor products, which is
    // what bundleScreenWithoutFeeOrMgp relies on.
    QJsonObject description {{u"name"_qs, name}, {u"title"_qs, name.toUpper()}};
    if (!bare) {
        description.insert(
            u"price"_qs,
            QJsonObject {{u"license_fee"_qs, price(1500, u"monthly"_qs)}, {u"mgp"_qs, price(2.5)}});
        description.insert(
            u"products"_qs,
            QJsonObject {
                {u"workplace"_qs,
                 QJsonObject {{u"include"_qs, QJsonObject {{u"all"_qs, QJsonObject {{u"value"_qs, 10}}}}}}}});
    }
    return description;
}

// The line names in the language the tests run in.
QJsonObject digest()
{
    // Keyed by QLocale::system().name(), so the reader finds a name for the workplace line under
    // any system locale.
    return {{QLocale::system().name(), QJsonObject {{u"workplace"_qs, u"Workplaces"_qs}}}};
}

// A change time of 0 leaves out changeTimestamp altogether rather than sending 0. That is how the
// "a change without a date" row reaches the "is scheduled" wording. The time goes in as a double
// because that is how QJsonObject holds numbers.
QJsonObject customerBundle(const QJsonValue &current, const QJsonValue &next, qint64 changeTime = 0)
{
    QJsonObject answer {{u"currentBundle"_qs, current}, {u"nextBundle"_qs, next}, {u"digest"_qs, digest()}};
    if (changeTime)
        answer.insert(u"changeTimestamp"_qs, double(changeTime));
    return result(answer);
}

// Every offered name becomes a full bundle with fee, MGP and one workplace line. The same offer
// serves both available-bundle methods.
QJsonObject offer(const QStringList &names)
{
    QJsonArray list;
    for (const QString &name : names)
        list.append(bundle(name));
    return result({{u"digest"_qs, digest()}, {u"bundleList"_qs, list}});
}

// Reads one role of column 0, row by row, so a comparison checks both the rows a model holds and
// the order it shows them in.
QStringList column(const QAbstractItemModel *model, int role)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data(role).toString();
    return texts;
}

} // namespace

class tst_TariffScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void servicesShowTheBundleFeeAndRemains();
    void servicesAnnounceOnlyAPendingChange_data();
    void servicesAnnounceOnlyAPendingChange();
    void changingTheBundleAsksTheManagerAgain_data();
    void changingTheBundleAsksTheManagerAgain();
    void anEmptyBundleNameChangesNothing();
    void bundleListOffersEveryBundleButTheCurrentOne();
    void aFailedBundleListIsToldAndAskedAgain();
    void bundleScreenShowsTheCurrentBundle();
    void bundleScreenWithoutFeeOrMgp();
    void feeBreakdownAnnouncesRealChangesOnly();
    void everyScreenTakesTheBackKey();

private:
    std::optional<MainThreadLog> m_log;
    // Always adds a getToken answer, so sign-in and token renewal keep working under every
    // scenario. A getToken entry in methods is overwritten.
    bool answer(const QJsonObject &methods);
    // Has the manager ask for the customer's bundle and waits until the
    // answer was given.
    bool requestBundles();

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // The fake network path given to startStandIn.
    Platform::FakeNetworkPath m_path;
};

// Order matters: the scenario with the token answer must be set before signInFacadeClient, which
// asks for a token.
void tst_TariffScreens::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

// The worker thread is stopped only if the owner was created, with a ten-second limit. The network
// accessibility factory is then cleared.
void tst_TariffScreens::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_TariffScreens::answer(const QJsonObject &methods)
{
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

bool tst_TariffScreens::requestBundles()
{
    // The count is taken first, so the wait below looks for one more body than before rather than
    // a fixed number. drainQueue then lets the action's result be handled before the caller reads
    // the screens.
    const qsizetype before = m_standIn.bodiesOf(u"getCustomerBundle"_qs).size();
    owner()->inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
    return QTest::qWaitFor([&] { return m_standIn.bodiesOf(u"getCustomerBundle"_qs).size() > before; },
                           kTimeoutMs)
        && drainQueue();
}

void tst_TariffScreens::servicesShowTheBundleFeeAndRemains()
{
    // The change moment is built in local time, so the explanation checked below shows 01.01.2027
    // whatever zone the tests run in.
    const QDateTime change(QDate(2027, 1, 1), QTime(0, 30));
    // The two remains spell their numbers differently: minutes give the threshold as text and the
    // remaining amount as a number, messages the other way round. Both are expected back as
    // numbers: 1000 and 420, 100 and 97.
    QVERIFY(answer(
        {{u"getCustomerBundle"_qs,
          customerBundle(bundle(u"basic"_qs), bundle(u"pro"_qs), change.toSecsSinceEpoch())},
         {u"getCustomerCharges"_qs,
          result(
              {{u"charges"_qs,
                QJsonObject {
                    {u"detail"_qs,
                     QJsonObject {
                         {u"vpbx"_qs, QJsonObject {{u"value"_qs, 990}, {u"currency"_qs, u"RUB"_qs}}},
                         {u"did_number"_qs, QJsonObject {{u"value"_qs, 300}, {u"currency"_qs, u"RUB"_qs}}}}},
                    {u"total"_qs, QJsonObject {{u"value"_qs, 1290}, {u"currency"_qs, u"RUB"_qs}}}}}})},
         {u"getCustomerOptionsRemains"_qs,
          result({{u"minutes"_qs, QJsonObject {{u"threshold"_qs, u"1000"_qs}, {u"remaining"_qs, 420}}},
                  {u"messages"_qs, QJsonObject {{u"threshold"_qs, 100}, {u"remaining"_qs, u"97"_qs}}}})}}));
    QVERIFY(requestBundles());

    // Built after the manager already holds the bundles, yet it still starts with "Loading...".
    // The fee and remains arrive later, so the checks below wait with QTRY.
    ViewModel::Services services;
    QSignalSpy pushed(WireFrame::Main::instance(), &WireFrame::Main::pushPageToStack);
    QSignalSpy fee(&services, &ViewModel::Services::subscriptionFeeChanged);
    QSignalSpy available(&services, &ViewModel::Services::availableMinutesChanged);
    QCOMPARE(services.currentBundleTitle(), u"Loading..."_qs);
    // No fee yet: nothing to break down.
    services.showSubscriptionFeeSlot();
    QCOMPARE(pushed.count(), 0);

    // Waiting for the message threshold waits for the remains answer; the fee signal is then
    // expected exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(services.maxMessages(), 100, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(fee.count(), 1, kTimeoutMs);
    QVERIFY(!services.loading());
    QCOMPARE(services.currentBundleTitle(), u"BASIC"_qs);
    QCOMPARE(services.currentBundleName(), u"basic"_qs);
    QCOMPARE(services.nextBundleExplanation(),
             u"The transition to the package 'PRO' will be implemented from 01.01.2027"_qs);
    QCOMPARE(services.maxMinutes(), 1000);
    QCOMPARE(services.availableMinutes(), 420);
    QCOMPARE(services.availableMessages(), 97);
    // One availableMinutesChanged signal, though the threshold and the remaining minutes both came
    // in the same answer.
    QCOMPARE(available.count(), 1);
    // The fee is the charges total of 1290, not the 1500 license fee in the bundle description.
    QCOMPARE(services.subscriptionFee().toDouble(), 1290.0);

    // Now that a fee is known, the slot pushes the breakdown page. The page's properties carry the
    // fee and both detail charges, vpbx and did_number.
    services.showSubscriptionFeeSlot();
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(pushed.at(0).at(0).toString(), u"qrc:/qml/views/SubscriptionFeeView.qml"_qs);
    const QVariantMap properties = pushed.at(0).at(1).toMap();
    QCOMPARE(properties.value(u"subscriptionFee"_qs).value<Money>(), services.subscriptionFee());
    const auto charges = properties.value(u"chargeList"_qs).value<Charge::ChargeList>();
    QCOMPARE(charges.size(), 2);

    // The breakdown page takes what was pushed.
    ViewModel::SubscriptionFee breakdown;
    // The tester checks the charges model's consistency as rows arrive, and reports any breach as
    // a test failure.
    QAbstractItemModelTester tester(breakdown.chargesModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // setProperty returns true only for a declared, writable property, so these checks also prove
    // the page exposes both names to QML.
    QVERIFY(breakdown.setProperty("subscriptionFee", properties.value(u"subscriptionFee"_qs)));
    QVERIFY(breakdown.setProperty("chargeList", properties.value(u"chargeList"_qs)));
    QCOMPARE(breakdown.subscriptionFee(), services.subscriptionFee());
    QTRY_COMPARE(breakdown.chargesModel()->rowCount(), 2);
}

void tst_TariffScreens::servicesAnnounceOnlyAPendingChange_data()
{
    QTest::addColumn<QJsonValue>("next");
    QTest::addColumn<qint64>("changeTime");
    QTest::addColumn<QString>("explanation");
    // No next bundle, or a next bundle with the current name, gives an empty explanation even when
    // a change time is set.
    QTest::newRow("no next bundle") << QJsonValue(QJsonValue::Null) << qint64(0) << QString();
    QTest::newRow("the same bundle again")
        << QJsonValue(bundle(u"basic"_qs)) << qint64(1798761600) << QString();
    // The date is the local one of the moment.
    QTest::newRow("a change")
        << QJsonValue(bundle(u"max"_qs)) << QDateTime(QDate(2026, 3, 31), QTime(23, 59)).toSecsSinceEpoch()
        << u"The transition to the package 'MAX' will be implemented from 31.03.2026"_qs;
    // An unknown date is not shown as 01.01.1970.
    QTest::newRow("a change without a date") << QJsonValue(bundle(u"max"_qs)) << qint64(0)
                                             << u"The transition to the package 'MAX' is scheduled"_qs;
}

void tst_TariffScreens::servicesAnnounceOnlyAPendingChange()
{
    QFETCH(QJsonValue, next);
    QFETCH(qint64, changeTime);
    // Each row keeps "basic" as the current bundle and varies only what follows it.
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), next, changeTime)}}));
    QVERIFY(requestBundles());
    ViewModel::Services services;
    QTRY_COMPARE_WITH_TIMEOUT(services.currentBundleName(), u"basic"_qs, kTimeoutMs);
    // QTEST compares against the row's "explanation" column.
    QTEST(services.nextBundleExplanation(), "explanation");
}

void tst_TariffScreens::changingTheBundleAsksTheManagerAgain_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QJsonObject>("serverAnswer");
    QTest::addColumn<bool>("succeeds");
    // A change succeeds on any result, even an empty one. A restore needs success set to true, and
    // an RPC error fails either.
    QTest::newRow("change") << false << result({}) << true;
    QTest::newRow("change refused") << false << rpcError(-32000, u"Refused"_qs) << false;
    QTest::newRow("restore") << true << result({{u"success"_qs, true}}) << true;
    // A refusal dressed as an answer is a failure.
    QTest::newRow("restore not done") << true << result({{u"success"_qs, false}}) << false;
    QTest::newRow("restore refused") << true << rpcError(-32000, u"Refused"_qs) << false;
}

void tst_TariffScreens::changingTheBundleAsksTheManagerAgain()
{
    QFETCH(bool, restore);
    QFETCH(QJsonObject, serverAnswer);
    QFETCH(bool, succeeds);
    // Only the method under test gets the row's answer; getCustomerBundle stays answered for the
    // re-request that follows a success.
    const QString method = restore ? u"restoreCustomerBundle"_qs : u"setCustomerBundle"_qs;
    QVERIFY(
        answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), bundle(u"pro"_qs), 1798761600)},
                {method, serverAnswer}}));
    QVERIFY(requestBundles());
    ViewModel::Services services;
    // Waiting out the first load keeps its loadingChanged and signals out of the spies below.
    QTRY_VERIFY_WITH_TIMEOUT(!services.loading(), kTimeoutMs);
    QSignalSpy success(&services, &ViewModel::Services::bundleSetSuccess);
    QSignalSpy failure(&services, &ViewModel::Services::bundleSetError);
    QSignalSpy loading(&services, &ViewModel::Services::loadingChanged);
    if (restore)
        services.restoreBundle();
    else
        services.setBundle(u"pro"_qs);
    // Loading is raised at once by the call, before any answer is in.
    QVERIFY(services.loading());
    // Exactly one of the two signals is expected per row.
    QTRY_COMPARE_WITH_TIMEOUT(success.count() + failure.count(), 1, kTimeoutMs);
    QCOMPARE(success.count(), succeeds ? 1 : 0);
    // Sent once: a refusal is not retried.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    // Only setCustomerBundle carries a parameter, bundle_name, and it is the name passed to
    // setBundle.
    if (!restore)
        QCOMPARE(m_standIn.bodiesOf(method)
                     .at(0)
                     .value(u"params"_qs)
                     .toObject()
                     .value(u"bundle_name"_qs)
                     .toString(),
                 u"pro"_qs);
    if (succeeds) {
        // The manager is asked again, and its report ends the loading.
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 2, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!services.loading(), kTimeoutMs);
    } else {
        // Nothing changed and nothing is asked again: the screen stops
        // waiting at once.
        QVERIFY(!services.loading());
        QVERIFY(drainQueue());
        QCOMPARE(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 1);
    }
    // At least once, since a success may toggle loading more than once; the exact count is not
    // pinned.
    QVERIFY(loading.count() >= 1);
}

void tst_TariffScreens::anEmptyBundleNameChangesNothing()
{
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), QJsonValue::Null)}}));
    QVERIFY(requestBundles());
    ViewModel::Services services;
    QTRY_VERIFY_WITH_TIMEOUT(!services.loading(), kTimeoutMs);
    // An empty name leaves loading down and sends nothing. drainQueue runs anything that might
    // have been queued before the count is checked.
    services.setBundle(QString());
    QVERIFY(!services.loading());
    QVERIFY(drainQueue());
    QCOMPARE(m_standIn.bodiesOf(u"setCustomerBundle"_qs).size(), 0);
}

void tst_TariffScreens::bundleListOffersEveryBundleButTheCurrentOne()
{
    // Both offer methods answer alike, so the test holds whichever one the list asks.
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), QJsonValue::Null)},
                    {u"getAvailableBundle"_qs, offer({u"basic"_qs, u"pro"_qs, u"max"_qs})},
                    {u"getAvailableBundleForCustomer"_qs, offer({u"basic"_qs, u"pro"_qs, u"max"_qs})},
                    {u"setCustomerBundle"_qs, result({})}}));
    QVERIFY(requestBundles());
    ViewModel::BundleList list;
    QAbstractItemModelTester bundles(list.bundlesModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester lines(list.bundleDescriptionModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The current bundle, basic, is left out, and the server's order is kept for the rest.
    QTRY_COMPARE_WITH_TIMEOUT(column(list.bundlesModel(), BundlesModel::roleName),
                              (QStringList {u"pro"_qs, u"max"_qs}), kTimeoutMs);

    // Only the product lines become rows: the license fee and the MGP price of "pro" do not.
    list.loadDescriptionForBundle(u"pro"_qs);
    // The prices stay out of the description.
    QTRY_COMPARE(column(list.bundleDescriptionModel(), ValuesOfBundleModel::roleSrcName),
                 QStringList {u"workplace"_qs});
    // Neither the upper-cased name nor an unknown one changes the rows; the count stays at the
    // single workplace line.
    list.loadDescriptionForBundle(u"PRO"_qs);
    list.loadDescriptionForBundle(u"gone"_qs);
    QCOMPARE(list.bundleDescriptionModel()->rowCount(), 1);

    // Once the current bundle changes, the other one is hidden.
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"pro"_qs), QJsonValue::Null)},
                    {u"setCustomerBundle"_qs, result({})}}));
    QSignalSpy success(&list, &ViewModel::BundleList::bundleSetSuccess);
    list.setBundle(u"pro"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(column(list.bundlesModel(), BundlesModel::roleName),
                              (QStringList {u"basic"_qs, u"max"_qs}), kTimeoutMs);
}

// The list on offer did not come: the page is told (it offers to try
// again) and the next request fills the list.
void tst_TariffScreens::aFailedBundleListIsToldAndAskedAgain()
{
    // An array answers the calls in turn: the first gets the error, the next gets the offer.
    const QJsonObject failed = rpcError(-32000, u"Internal error"_qs);
    QVERIFY(answer(
        {{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), QJsonValue::Null)},
         {u"getAvailableBundle"_qs, QJsonArray {failed, offer({u"basic"_qs, u"pro"_qs})}},
         {u"getAvailableBundleForCustomer"_qs, QJsonArray {failed, offer({u"basic"_qs, u"pro"_qs})}}}));
    QVERIFY(requestBundles());
    ViewModel::BundleList list;
    QSignalSpy failures(&list, &ViewModel::BundleList::bundlesError);
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, kTimeoutMs);
    // After the failure the list holds no rows at all.
    QCOMPARE(list.bundlesModel()->rowCount(), 0);
    // The retry gets the offer, and only pro remains once the current basic is left out.
    list.requestBundles();
    QTRY_COMPARE_WITH_TIMEOUT(column(list.bundlesModel(), BundlesModel::roleName), QStringList {u"pro"_qs},
                              kTimeoutMs);
    // The successful retry raises no further error.
    QCOMPARE(failures.count(), 1);
}

void tst_TariffScreens::bundleScreenShowsTheCurrentBundle()
{
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"basic"_qs), QJsonValue::Null)}}));
    QVERIFY(requestBundles());
    ViewModel::BundleModel screen;
    // The tester watches the description model from before it is filled.
    QAbstractItemModelTester lines(screen.bundleDescriptionModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Nothing known yet: null texts and the loading state.
    QVERIFY(screen.subscriptionFeeValue().isNull());
    QVERIFY(screen.loading());
    QCOMPARE(screen.bundleName(), u"Loading..."_qs);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), kTimeoutMs);
    QCOMPARE(screen.bundleName(), u"BASIC"_qs);
    // The amount as the bundle reader wrote it, a blank, and the unit.
    QCOMPARE(screen.subscriptionFeeValue(), u"1500.00 rub./Month."_qs);
    // The name text is not pinned, only that it is shown.
    QVERIFY(!screen.subscriptionFeeName().isEmpty());
    // No periodicity is given for the MGP, so 2.5 becomes "2.50 rub." with no unit after it.
    QCOMPARE(screen.mgpValue(), u"2.50 rub."_qs);
    QTRY_COMPARE(column(screen.bundleDescriptionModel(), ValuesOfBundleModel::roleSrcName),
                 QStringList {u"workplace"_qs});

    // While the manager asks again it reports no bundle: the screen keeps
    // what it shows.
    QJsonObject held = customerBundle(bundle(u"basic"_qs), QJsonValue::Null);
    held.insert(u"hold"_qs, u"bundle"_qs);
    QVERIFY(answer({{u"getCustomerBundle"_qs, held}}));
    QSignalSpy name(&screen, &ViewModel::BundleModel::bundleNameChanged);
    QSignalSpy fee(&screen, &ViewModel::BundleModel::subscriptionFeeValueChanged);
    // Queued directly rather than through requestBundles, so the test can release the held answer
    // itself.
    owner()->inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 1, kTimeoutMs);
    QCOMPARE(m_standIn.release(u"bundle"_qs), 1);
    // The fee value is announced once more, but the name is not, so the screen keeps "BASIC".
    QTRY_COMPARE_WITH_TIMEOUT(fee.count(), 1, kTimeoutMs);
    QVERIFY(!screen.loading());
    QCOMPARE(screen.bundleName(), u"BASIC"_qs);
    QCOMPARE(name.count(), 0);
}

void tst_TariffScreens::bundleScreenWithoutFeeOrMgp()
{
    QVERIFY(answer({{u"getCustomerBundle"_qs, customerBundle(bundle(u"bare"_qs, true), QJsonValue::Null)}}));
    QVERIFY(requestBundles());
    ViewModel::BundleModel screen;
    QTRY_COMPARE_WITH_TIMEOUT(screen.bundleName(), u"BARE"_qs, kTimeoutMs);
    // A bare bundle gives empty texts, not null ones. Null is kept for "nothing known yet", as
    // seen on the loading screen.
    QVERIFY(!screen.subscriptionFeeValue().isNull());
    QCOMPARE(screen.subscriptionFeeValue(), QString(u""_qs));
    QCOMPARE(screen.subscriptionFeeName(), QString(u""_qs));
    QCOMPARE(screen.mgpValue(), QString(u""_qs));
    // No products means no description rows.
    QCOMPARE(screen.bundleDescriptionModel()->rowCount(), 0);
}

void tst_TariffScreens::feeBreakdownAnnouncesRealChangesOnly()
{
    ViewModel::SubscriptionFee screen;
    QSignalSpy fee(&screen, &ViewModel::SubscriptionFee::subscriptionFeeChanged);
    QSignalSpy list(&screen, &ViewModel::SubscriptionFee::chargeListChanged);
    const auto vpbx = Charge::ChargePtr::create(Money(990, Money::currencyFromString(u"RUB"_qs)), u"vpbx"_qs,
                                                u"Virtual PBX"_qs);
    const auto numbers = Charge::ChargePtr::create(Money(300, Money::currencyFromString(u"RUB"_qs)),
                                                   u"did_number"_qs, u"Land line numbers"_qs);
    // The first list announces a change; the identical second one must not.
    screen.setChargeList({vpbx, numbers});
    // The same charge objects in the same order: nothing new.
    screen.setChargeList({vpbx, numbers});
    QCOMPARE(list.count(), 1);
    QTRY_COMPARE(screen.chargesModel()->rowCount(), 2);
    // The same charges in a new order count as a change.
    screen.setChargeList({numbers, vpbx});
    QCOMPARE(list.count(), 2);
    // Rows follow the list order and show each charge's third constructor argument as its name.
    QTRY_COMPARE(column(screen.chargesModel(), ChargesModel::roleName),
                 (QStringList {u"Land line numbers"_qs, u"Virtual PBX"_qs}));

    // The same amount and currency twice announce one change; only the switch to EUR adds the
    // second.
    screen.setSubscriptionFee(Money(1290, Money::currencyFromString(u"RUB"_qs)));
    screen.setSubscriptionFee(Money(1290, Money::currencyFromString(u"RUB"_qs)));
    screen.setSubscriptionFee(Money(1290, Money::currencyFromString(u"EUR"_qs)));
    QCOMPARE(fee.count(), 2);
}

void tst_TariffScreens::everyScreenTakesTheBackKey()
{
    QSignalSpy popped(WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QSignalSpy contacts(WireFrame::Main::instance(), &WireFrame::Main::showContactsTab);
    ViewModel::Services services;
    ViewModel::BundleList list;
    ViewModel::BundleModel bundle;
    ViewModel::SubscriptionFee fee;
    ViewModel::BundleMonthlyFee monthly;
    ViewModel::BundleDescription description;
    // All six screens must return true from backKeyPressed and emit backKey exactly once.
    for (ViewModel::Base *screen :
         std::initializer_list<ViewModel::Base *> {&services, &list, &bundle, &fee, &monthly, &description}) {
        QSignalSpy backKey(screen, SIGNAL(backKey()));
        QVERIFY(screen->backKeyPressed());
        QCOMPARE(backKey.count(), 1);
    }
    // The pages answer the back key by hiding themselves, which pops the stack.
    Q_EMIT services.hideMe();
    Q_EMIT list.hideMe();
    Q_EMIT bundle.hideMe();
    Q_EMIT fee.hideMe();
    QCOMPARE(popped.count(), 4);
    // showWorkplaces is answered by switching to the contacts tab.
    Q_EMIT services.showWorkplaces();
    QCOMPARE(contacts.count(), 1);
}

QTEST_MAIN(tst_TariffScreens)
#include "tst_tariffscreens.moc"
