// The customer behind a signed-in administrator, against the operator
// stand-in: the services with the VoIP settings the operator pushes along,
// and the caller number followed through questions that fail.
#include "controllerfixture.h"
#include "delayedaction.h"

#include "remotesettings.h"

#include <QJsonArray>

using namespace AccountControllerTest;
using PhoneNumberStates = QList<AccountController::PhoneNumberState>;

namespace {
const QString kOtherNumber = u"+74950000002"_qs;
} // namespace

class tst_AccountCustomer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.start()); }
    void cleanupTestCase() { m_fixture.stop(); }
    // QtTest calls this after every test function and every data row, so each row starts from a
    // fixture reset before its own renew.
    void cleanup() { m_fixture.reset(); }

    void availableServices_data();
    void availableServices();
    void phoneNumberQuestionsThatFailAreAskedAgain_data();
    void phoneNumberQuestionsThatFailAreAskedAgain();

private:
    ControllerFixture m_fixture;
};

void tst_AccountCustomer::availableServices_data()
{
    // The backend is named in the getToken answer. The answer is what getAvailableServicesByToken
    // returns. The expected services are compared with the account's availableServices. An empty
    // pushed tag means no settings push is expected.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QJsonObject>("expectedServices");
    QTest::addColumn<QString>("pushedTag");

    const QJsonObject plain {{u"services"_qs, QJsonObject {{u"call_recording"_qs, true}}}};
    QTest::newRow("services only") << u"zel"_qs << result(plain) << plain << QString();

    // The test expects stunServer to come from data.voipStunServer and platformFilter from
    // filter.platforms.
    const QJsonObject settings {{u"tag"_qs, u"push-7"_qs},
                                {u"filter"_qs, QJsonObject {{u"platforms"_qs, QJsonArray {u"*"_qs}}}},
                                {u"data"_qs, QJsonObject {{u"voipStunServer"_qs, u"stun.example.test"_qs}}}};
    const QJsonObject pushed {
        {u"services"_qs, QJsonObject {{u"call_recording"_qs, true}, {u"settings"_qs, settings}}}};
    QTest::newRow("settings pushed") << u"zel"_qs << result(pushed) << pushed << u"push-7"_qs;

    // Here "settings" is a string, not an object: the services are still stored as answered, but
    // nothing is pushed.
    const QJsonObject textSettings {{u"services"_qs, QJsonObject {{u"settings"_qs, u"push-7"_qs}}}};
    QTest::newRow("settings not an object") << u"zel"_qs << result(textSettings) << textSettings << QString();

    // With "services" as an array, the stored value still equals the whole answer, and no push is
    // expected.
    const QJsonObject listed {{u"services"_qs, QJsonArray {u"settings"_qs}}};
    QTest::newRow("services not an object") << u"zel"_qs << result(listed) << listed << QString();

    // That backend is never asked; the answer below is not used.
    QTest::newRow("backend without the method")
        << u"itl"_qs << result(pushed)
        << QJsonObject {{u"services"_qs, QJsonObject {{u"call_swap_by_extension"_qs, true}}}} << QString();
}

void tst_AccountCustomer::availableServices()
{
    QFETCH(QString, backend);
    QFETCH(QJsonObject, answer);
    QFETCH(QJsonObject, expectedServices);
    QFETCH(QString, pushedTag);

    // The backend in the token answer decides whether the services method is asked at all, as the
    // last row shows.
    QJsonObject scenario = withAnswer(signInScenario(), u"getToken"_qs, tokenAnswer(kToken, backend));
    scenario = withAnswer(scenario, u"getAvailableServicesByToken"_qs, answer);
    QVERIFY(m_fixture.renew(scenario));
    // The spy is created before sign-in, so a push sent during sign-in is caught.
    QSignalSpy pushes(m_fixture.controller.get(), &AccountController::newRemoteSettingsReceived);

    QVERIFY(m_fixture.signIn(kWebLogin, kWebPassword));
    // The settings go out in the same step that stores the services.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.controller->getCurrentAccount()->availableServices(),
                              expectedServices, kTimeoutMs);
    // Exactly one push when a tag is expected, none otherwise.
    QCOMPARE(pushes.size(), pushedTag.isEmpty() ? 0 : 1);
    if (!pushedTag.isEmpty()) {
        const auto settings = pushes.constFirst().at(0).value<Model::RemoteSettings>();
        QCOMPARE(settings.tag(), pushedTag);
        // value_or turns a missing STUN server into an empty string, which then fails the
        // comparison.
        QCOMPARE(settings.stunServer().value_or(QString()), u"stun.example.test"_qs);
        QCOMPARE(settings.platformFilter(), QStringList {u"*"_qs});
    }
}

void tst_AccountCustomer::phoneNumberQuestionsThatFailAreAskedAgain_data()
{
    QTest::addColumn<QJsonValue>("numbersAnswers");
    QTest::addColumn<QJsonValue>("setAnswers");
    QTest::addColumn<bool>("buyAfterSignIn");
    QTest::addColumn<int>("expectedSets");
    QTest::addColumn<PhoneNumberStates>("expectedStates");

    using C = AccountController;
    const QJsonObject another = result({{u"cliVariants"_qs, QJsonArray {u"default_zel"_qs, kOtherNumber}}});
    const QJsonObject success = result({{u"success"_qs, true}});
    // The first set fails, so the state returns to Buying; the second set succeeds and reaches
    // Bought.
    const PhoneNumberStates setTwice {C::Buying, C::Updating, C::Buying, C::Updating, C::Bought};

    QTest::newRow("caller number refused once")
        << QJsonValue(another) << QJsonValue(QJsonArray {rpcError(-32000, u"Try later"_qs), success}) << false
        << 2 << setTwice;
    QTest::newRow("caller number not set once")
        << QJsonValue(another) << QJsonValue(QJsonArray {result({{u"success"_qs, false}}), success}) << false
        << 2 << setTwice;
    // The sender gives up after its three posts; the controller asks again.
    QTest::newRow("caller number request lost")
        << QJsonValue(another) << QJsonValue(QJsonArray {lostCall(), success}) << false << 4 << setTwice;
    // The first list holds only default_zel, so the state stays NotBought until buying is
    // requested. The second list fails and is asked again. The third holds kClientNumber, so
    // Bought is reached with no setCLIAcc at all.
    QTest::newRow("numbers list failed while buying")
        << QJsonValue(
               QJsonArray {result({{u"cliVariants"_qs, QJsonArray {u"default_zel"_qs}}}),
                           rpcError(-32000, u"Try later"_qs),
                           result({{u"cliVariants"_qs, QJsonArray {u"default_zel"_qs, kClientNumber}}})})
        << QJsonValue(success) << true << 0 << PhoneNumberStates {C::NotBought, C::Buying, C::Bought};
}

void tst_AccountCustomer::phoneNumberQuestionsThatFailAreAskedAgain()
{
    QFETCH(QJsonValue, numbersAnswers);
    QFETCH(QJsonValue, setAnswers);
    QFETCH(bool, buyAfterSignIn);
    QFETCH(int, expectedSets);
    QFETCH(PhoneNumberStates, expectedStates);

    QJsonObject scenario = administratorScenario({{u"contract"_qs, true}}, {});
    scenario = withAnswer(scenario, u"getCLINumbersVariants"_qs, numbersAnswers);
    scenario = withAnswer(scenario, u"setCLIAcc"_qs, setAnswers);
    QVERIFY(m_fixture.renew(scenario));
    KovAccountController *controller = m_fixture.controller.get();
    PhoneNumberStates states;
    // The handler is connected before sign-in, so the recorded states start from the very first
    // change.
    connect(controller, &AccountController::phoneNumberStateChanged, this,
            [&states](AccountController::PhoneNumberState state) { states.append(state); });

    QVERIFY(m_fixture.signIn(kWebLogin, kWebPassword));
    if (buyAfterSignIn) {
        // The test waits for NotBought before asking to buy, so the sequence starts as the row
        // expects.
        QTRY_COMPARE_WITH_TIMEOUT(controller->phoneNumberState(), AccountController::NotBought, kTimeoutMs);
        controller->SetPhoneNumberBuyingState();
    }
    QTRY_COMPARE_WITH_TIMEOUT(controller->phoneNumberState(), AccountController::Bought, kTimeoutMs);
    QCOMPARE(states, expectedStates);
    // Lost posts are counted too, which is why the lost row expects four sets.
    const QList<QJsonObject> sets = m_fixture.standIn.bodiesOf(u"setCLIAcc"_qs);
    QCOMPARE(sets.size(), expectedSets);
    for (const QJsonObject &set : sets)
        QCOMPARE(set.value(u"params"_qs).toObject().value(u"number"_qs).toString(), kOtherNumber);

    // Bought is final: no question is left waiting to be asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletes are flushed first, so a DelayedAction that has already finished and is only
    // awaiting deletion is not counted.
    QVERIFY(controller->findChildren<DelayedAction *>().isEmpty());
    QCOMPARE(controller->phoneNumberState(), AccountController::Bought);
}

// The test runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_AccountCustomer)
#include "tst_accountcustomer.moc"
