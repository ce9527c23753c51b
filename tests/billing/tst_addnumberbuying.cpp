// A bought number makes the account controller follow it until the account
// presents it, unless the account has one already; a failed purchase leaves
// the controller alone. The action runs on a facade whose controller the
// test plays, against the operator stand-in.
#include "../interactor/fakeaccountcontroller.h"
#include "../webapi/webapitestsupport.h"
#include "addadditionalnumbertocustomer.h"

#include <QTemporaryDir>

using namespace WebApiTest;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
// Bounds both the wait for the token to turn active and the wait for the action to end.
constexpr int kTimeoutMs = 10000;

// Runs the action on the given facade, as the queue would on its own.
class AddOnFacade : public Interactor::Action::IA_AddAdditionalNumberToCustomer
{
public:
    using IA_AddAdditionalNumberToCustomer::IA_AddAdditionalNumberToCustomer;

    // Wraps the facade in a QPointer because runWithInteractor takes one; the facade itself stays
    // owned by the caller.
    void runOn(Interactor::Interactor &facade)
    {
        QPointer<Interactor::Interactor> pointer(&facade);
        runWithInteractor(pointer);
    }
};
} // namespace

class tst_AddNumberBuying : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void purchaseFollowedByTheController_data();
    void purchaseFollowedByTheController();

private:
    QTemporaryDir m_work;
    // Started once in initTestCase and shared by every row.
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_AddNumberBuying::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_AddNumberBuying::cleanupTestCase()
{
    // Empties the network accessibility factory when the test case ends.
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_AddNumberBuying::purchaseFollowedByTheController_data()
{
    // state is the controller's number state before the purchase, and followed is how many times
    // the controller is asked to follow the purchased number. A successful purchase is followed
    // once from every state except Bought. A refused one is followed 0 times.
    QTest::addColumn<int>("state");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("followed");
    const QJsonObject done = result({{u"success"_qs, true}});
    const QJsonObject refused = rpcError(-32000, u"Internal"_qs);
    QTest::newRow("no number known") << int(AccountController::UnknownPhoneNumber) << done << u"finished"_qs
                                     << 1;
    QTest::newRow("first number") << int(AccountController::NotBought) << done << u"finished"_qs << 1;
    QTest::newRow("one on its way") << int(AccountController::Buying) << done << u"finished"_qs << 1;
    QTest::newRow("number presented already")
        << int(AccountController::Bought) << done << u"finished"_qs << 0;
    QTest::newRow("purchase refused") << int(AccountController::NotBought) << refused << u"error"_qs << 0;
}

void tst_AddNumberBuying::purchaseFollowedByTheController()
{
    QFETCH(int, state);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, outcome);
    QFETCH(int, followed);
    // The scenario answers getToken with T1 and the purchase with this row's answer.
    QVERIFY(m_standIn.setScenario({{u"methods"_qs,
                                    QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                                                 {u"addAdditionalNumberToCustomer"_qs, answer}}}}));
    FacadeWithFakeController facade;
    // The action needs an active token, so the test signs in and waits for tokenActive before
    // setting the state and running it.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &facade.softphoneapiV2(), [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); },
        false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    QVERIFY(active.wait(kTimeoutMs));
    FakeAccountController &controller = facade.controller();
    // The state is set after sign-in and just before the action, so it is what the action sees.
    controller.setPhoneNumberState(AccountController::PhoneNumberState(state));

    QStringList seen;
    bool ended = false;
    // Connections go to a local receiver, so the lambdas that capture locals are cut when the
    // function returns.
    QObject receiver;
    auto *action = new AddOnFacade(u"74951230301"_qs);
    connect(action, &AddOnFacade::finished, &receiver, [&seen] { seen << u"finished"_qs; });
    connect(action, &AddOnFacade::error, &receiver, [&seen] { seen << u"error"_qs; });
    // The action ends by deleting itself, and its destruction is what the wait below watches for.
    connect(action, &QObject::destroyed, &receiver, [&ended] { ended = true; });
    action->runOn(facade);
    QVERIFY(QTest::qWaitFor([&ended] { return ended; }, kTimeoutMs));
    // Exactly one report, finished or error, and never both.
    QCOMPARE(seen, QStringList({outcome}));
    QCOMPARE(controller.phoneNumberBuyingRequests, followed);
    // The purchase is posted once whatever the server answers.
    QCOMPARE(m_standIn.bodiesOf(u"addAdditionalNumberToCustomer"_qs).size(), 1);
}

QTEST_MAIN(tst_AddNumberBuying)
#include "tst_addnumberbuying.moc"
