// The wallet payment's gateway query and signature, and the desktop's
// behaviour without a wallet.
#include "walletpayment.h"
#include "walletpaymentimplbase.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

using Platform::Payment;

using namespace Qt::StringLiterals;

namespace {

// A fixed time for the payment's clock, so that the order and POS transaction ids in the query can
// be predicted.
const QDateTime kThirdOfMarch(QDate(2024, 3, 3), QTime(14, 5, 9));
// A private key that must shape the signature yet never appear in the query.
const QString kKey = QStringLiteral("0123abcd-0000-4000-8000-0123456789ab");

// What the callbacks of a payment received.
struct Answers
{
    QList<QUrlQuery> queries;
    int cancels = 0;

    // Records every query it receives and confirms it at once with done(true).
    Payment::QueryCallback query()
    {
        return [this](const QUrlQuery &value, const Payment::CompletionCallback &done) {
            queries.append(value);
            done(true);
        };
    }
    // Counts each cancellation.
    Payment::CancelCallback cancel()
    {
        return [this] {
            ++cancels;
        };
    }
};

// Returns the keys in query order with duplicates kept, so tests can check both which fields
// appear and the order they come in.
QStringList keysOf(const QUrlQuery &query)
{
    QStringList keys;
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items)
        keys.append(item.first);
    return keys;
}

QString md5(const QString &text)
{
    // Hex MD5 of the UTF-8 text, in the lower case toHex produces, which is the form the expected
    // SecurityKey is compared in.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// A wallet that records requests and answers when the test says.
struct FakeWallet : Platform::Private::PaymentImplBase
{
    // The most recently made wallet, so a test can reach the instance the facade's factory
    // created. It is cleared when that instance is destroyed.
    static inline FakeWallet *last = nullptr;
    TokenCallback token;
    UnavailableCallback unavailable;
    QList<QStringList> requests;

    FakeWallet() { last = this; }
    ~FakeWallet() override
    {
        if (last == this)
            last = nullptr;
    }
    // Keeps the facade's callbacks so the test can play the wallet's token and unavailable
    // answers.
    void installCallbacks(TokenCallback tokenReceived, UnavailableCallback unavailableCallback) override
    {
        token = std::move(tokenReceived);
        unavailable = std::move(unavailableCallback);
    }
    // Records each request as description, amount and merchant id.
    void requestPayment(const QString &description, const QString &amount, const QString &merchantId) override
    {
        requests.append({description, amount, merchantId});
    }
};

} // namespace

class TestWalletPayment : public QObject
{
    Q_OBJECT

private slots:
    void businessPaymentQuery();
    void signatureCoversTheOrderAndTheKeyOnly_data();
    void signatureCoversTheOrderAndTheKeyOnly();
    void shortAccountIdStartsTheOrderId();
    void eMailOfATokenReplacesTheStoredOne();
    void emptyTokenCancels();
    void tokenWithoutRequestGoesNowhere();
    void paymentFromAGatewayUrl();
    void desktopWithoutWalletOnlyStores();
    void walletAnswersThroughTheFacadeWhileItLives();
};

void TestWalletPayment::businessPaymentQuery()
{
    Payment payment;
    // The injected clock fixes the time that the order and POS transaction ids are built from.
    payment.setClock([] { return kThirdOfMarch; });
    Answers answers;
    payment.requestPaymentForZelb(500, 7, QStringLiteral("93576"), QStringLiteral("1234567890"),
                                  QStringLiteral("e@example.com"), kKey, answers.query(), answers.cancel());
    // The query is built only once a token arrives. An empty e-mail here keeps the address stored
    // with the request.
    payment.onPaymentTokenReceived(QStringLiteral("T"), QString());

    QCOMPARE(answers.queries.size(), 1);
    QCOMPARE(answers.cancels, 0);
    const QUrlQuery query = answers.queries.first();
    // The expected query fixes the order of the fields as well as their set.
    QCOMPARE(keysOf(query),
             (QStringList {u"MerchantId"_s, u"OrderId"_s, u"Amount"_s, u"Currency"_s, u"PaymentToken"_s,
                           u"AccountId"_s, u"Email"_s, u"PosTransactionId"_s, u"ServiceType"_s,
                           u"SecurityKey"_s, u"ReturnUrl"_s}));
    const auto value = [&query](const char *key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    QCOMPARE(value("MerchantId"), QStringLiteral("93576"));
    // OrderId is the last six digits of the account id, an underscore, then the clock's day,
    // month, hour, minute and second, two digits each. PosTransactionId is the four-digit year
    // followed by month, day, hour, minute and second.
    QCOMPARE(value("OrderId"), QStringLiteral("567890_0303140509"));
    // A whole amount is written with two decimals.
    QCOMPARE(value("Amount"), QStringLiteral("500.00"));
    QCOMPARE(value("Currency"), QStringLiteral("RUB"));
    QCOMPARE(value("PaymentToken"), QStringLiteral("T"));
    QCOMPARE(value("AccountId"), QStringLiteral("1234567890"));
    QCOMPARE(value("Email"), QStringLiteral("e@example.com"));
    QCOMPARE(value("PosTransactionId"), QStringLiteral("20240303140509"));
    QCOMPARE(value("ServiceType"), QStringLiteral("7"));
    // The signature is the MD5 of the first five fields joined as key=value pairs with &, followed
    // by PrivateSecurityKey= and the key. The next two checks keep the key itself out of the
    // query.
    QCOMPARE(value("SecurityKey"),
             md5(QStringLiteral("MerchantId=93576&OrderId=567890_0303140509&Amount=500.00&Currency=RUB&"
                                "PaymentToken=T&PrivateSecurityKey=")
                 + kKey));
    QVERIFY(!query.hasQueryItem(QStringLiteral("PrivateSecurityKey")));
    QVERIFY(!query.toString(QUrl::FullyDecoded).contains(kKey));
    // ReturnUrl must be an https address with an empty path.
    QVERIFY(value("ReturnUrl").startsWith(QStringLiteral("https://")));
    QCOMPARE(QUrl(value("ReturnUrl")).path(), QString());
}

void TestWalletPayment::signatureCoversTheOrderAndTheKeyOnly_data()
{
    // changed indexes the texts list below, and isSigned says whether altering that field must
    // change SecurityKey.
    QTest::addColumn<int>("changed");
    QTest::addColumn<bool>("isSigned");
    QTest::newRow("amount") << 0 << true;
    QTest::newRow("currency") << 1 << true;
    QTest::newRow("merchant") << 2 << true;
    QTest::newRow("order") << 3 << true;
    QTest::newRow("token") << 4 << true;
    QTest::newRow("private key") << 5 << true;
    QTest::newRow("POS transaction") << 6 << false;
    QTest::newRow("account") << 7 << false;
    QTest::newRow("e-mail") << 8 << false;
    QTest::newRow("service type") << 9 << false;
    QTest::newRow("return URL") << 10 << false;
}

void TestWalletPayment::signatureCoversTheOrderAndTheKeyOnly()
{
    QFETCH(int, changed);
    QFETCH(bool, isSigned);
    QStringList texts {u"1.00"_s,
                       u"RUB"_s,
                       u"1"_s,
                       u"o"_s,
                       u"t"_s,
                       u"k"_s,
                       u"p"_s,
                       u"a"_s,
                       u"e"_s,
                       QString(),
                       u"https://x.invalid"_s};
    // Maps texts to the query builder's arguments in the order amount, currency, merchant, order,
    // POS transaction, account, e-mail, service type, token, private key, return URL. The service
    // type is the length of text 9, so appending "x" changes it from 0 to 1.
    const auto securityKey = [](const QStringList &v) {
        return Payment::payonlineQuery(v[0], v[1], v[2], v[3], v[6], v[7], v[8], v[9].size(), v[4], v[5],
                                       v[10])
            .queryItemValue(QStringLiteral("SecurityKey"));
    };
    const QString before = securityKey(texts);
    texts[changed] += QStringLiteral("x");
    // Appending "x" must change the signature exactly when the field is signed.
    QCOMPARE(securityKey(texts) != before, isSigned);
}

void TestWalletPayment::shortAccountIdStartsTheOrderId()
{
    Payment payment;
    payment.setClock([] { return kThirdOfMarch; });
    Answers answers;
    payment.requestPaymentForZelb(1, 1, QStringLiteral("m"), QStringLiteral("1234"), QString(), kKey,
                                  answers.query(), answers.cancel());
    payment.onPaymentTokenReceived(QStringLiteral("T"), QString());
    // An account id shorter than six digits is used whole before the underscore.
    QCOMPARE(answers.queries.first().queryItemValue(QStringLiteral("OrderId")),
             QStringLiteral("1234_0303140509"));
}

void TestWalletPayment::eMailOfATokenReplacesTheStoredOne()
{
    Payment payment;
    Answers answers;
    payment.requestPaymentForZelb(1, 1, QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("stored@x"),
                                  kKey, answers.query(), answers.cancel());
    const auto email = [&answers] {
        return answers.queries.last().queryItemValue(QStringLiteral("Email"), QUrl::FullyDecoded);
    };
    // Each token builds a new query from the same stored request. An e-mail from the wallet
    // replaces the stored one for later tokens too.
    payment.onPaymentTokenReceived(QStringLiteral("T1"), QString());
    QCOMPARE(email(), QStringLiteral("stored@x"));
    payment.onPaymentTokenReceived(QStringLiteral("T2"), QStringLiteral("wallet@x"));
    QCOMPARE(email(), QStringLiteral("wallet@x"));
    payment.onPaymentTokenReceived(QStringLiteral("T3"), QString());
    QCOMPARE(email(), QStringLiteral("wallet@x"));
}

void TestWalletPayment::emptyTokenCancels()
{
    Payment payment;
    Answers answers;
    payment.requestPaymentForZelb(1, 1, QStringLiteral("m"), QStringLiteral("a"), QString(), kKey,
                                  answers.query(), answers.cancel());
    // An empty token cancels the request instead of building a query.
    payment.onPaymentTokenReceived(QString(), QString());
    QCOMPARE(answers.cancels, 1);
    QVERIFY(answers.queries.isEmpty());
}

void TestWalletPayment::tokenWithoutRequestGoesNowhere()
{
    Payment payment;
    payment.onPaymentTokenReceived(QString(), QString());
    // A non-empty token with no pending request must log this warning; ignoreMessage fails the
    // test if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a payment request")));
    payment.onPaymentTokenReceived(QStringLiteral("T"), QString());
}

void TestWalletPayment::paymentFromAGatewayUrl()
{
    Payment payment;
    Answers answers;
    // The form URL carries the amount, currency, order and other ids, while the e-mail and the
    // description come as arguments.
    payment.requestPayment(QStringLiteral("https://pay.invalid/form?Amount=250.00&Currency=RUB&OrderId=42&"
                                          "PosTransactionId=9&AccountId=77&ServiceType=18&"
                                          "ReturnUrl=https://back.invalid"),
                           QStringLiteral("e@x"), answers.query(), answers.cancel(), QStringLiteral("d"));
    payment.onPaymentTokenReceived(QStringLiteral("T"), QString());
    const QUrlQuery query = answers.queries.first();
    // Values come from the URL's query, and MerchantId, which the URL lacks, is filled in by the
    // payment.
    QCOMPARE(keysOf(query).size(), 11);
    QCOMPARE(query.queryItemValue(QStringLiteral("Amount")), QStringLiteral("250.00"));
    QCOMPARE(query.queryItemValue(QStringLiteral("OrderId")), QStringLiteral("42"));
    QCOMPARE(query.queryItemValue(QStringLiteral("PosTransactionId")), QStringLiteral("9"));
    QCOMPARE(query.queryItemValue(QStringLiteral("AccountId")), QStringLiteral("77"));
    QCOMPARE(query.queryItemValue(QStringLiteral("ServiceType")), QStringLiteral("18"));
    QCOMPARE(query.queryItemValue(QStringLiteral("MerchantId")), QStringLiteral("93576"));
    QCOMPARE(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded),
             QStringLiteral("https://back.invalid"));

    // A non-numeric ServiceType becomes 0, and a Currency missing from the URL stays empty.
    payment.requestPayment(QStringLiteral("https://pay.invalid/form?Amount=1.00&ServiceType=abc"),
                           QStringLiteral("e@x"), answers.query(), answers.cancel(), QStringLiteral("d"));
    payment.onPaymentTokenReceived(QStringLiteral("T"), QString());
    QCOMPARE(answers.queries.last().queryItemValue(QStringLiteral("ServiceType")), QStringLiteral("0"));
    QCOMPARE(answers.queries.last().queryItemValue(QStringLiteral("Currency")), QString());
}

void TestWalletPayment::desktopWithoutWalletOnlyStores()
{
    Payment payment;
    QSignalSpy unavailable(&payment, &Payment::paymentMethodUnavailable);
    Answers answers;
    payment.requestPaymentForZelb(500, 7, QStringLiteral("m"), QStringLiteral("a"), QString(), kKey,
                                  answers.query(), answers.cancel());
    payment.requestPayment(QStringLiteral("https://pay.invalid/?Amount=1.00"), QString(), answers.query(),
                           answers.cancel(), QString());
    // Spins the event loop so that any queued answer would arrive. Without a wallet, none does.
    QCoreApplication::processEvents();
    QVERIFY(answers.queries.isEmpty());
    QCOMPARE(answers.cancels, 0);
    QCOMPARE(unavailable.count(), 0);
}

void TestWalletPayment::walletAnswersThroughTheFacadeWhileItLives()
{
    // The factory is read when the facade is constructed, then cleared so that later payments are
    // not built from it.
    Payment::setImplFactory([] { return std::make_unique<FakeWallet>(); });
    auto payment = std::make_unique<Payment>();
    Payment::setImplFactory({});
    FakeWallet *wallet = FakeWallet::last;
    QVERIFY(wallet);
    QSignalSpy unavailable(payment.get(), &Payment::paymentMethodUnavailable);
    Answers answers;

    payment->requestPaymentForZelb(500, 7, QStringLiteral("93576"), QStringLiteral("a"), QString(), kKey,
                                   answers.query(), answers.cancel());
    payment->requestPayment(QStringLiteral("https://pay.invalid/?Amount=250.00"), QString(), answers.query(),
                            answers.cancel(), QStringLiteral("Top-up"));
    // The wallet gets amounts with two decimals and the same merchant id for both requests. The
    // first request has no description.
    QCOMPARE(
        wallet->requests,
        (QList<QStringList> {{QString(), QStringLiteral("500.00"), QStringLiteral("93576")},
                             {QStringLiteral("Top-up"), QStringLiteral("250.00"), QStringLiteral("93576")}}));
    // A token from the wallet reaches the query callback through the facade.
    wallet->token(QStringLiteral("T"), QString());
    QCOMPARE(answers.queries.size(), 1);
    // The wallet's unavailable answer becomes the paymentMethodUnavailable signal.
    wallet->unavailable();
    QCOMPARE(unavailable.count(), 1);

    // Answers that come after the facade are dropped.
    const auto token = wallet->token;
    const auto unavailableCallback = wallet->unavailable;
    payment.reset();
    token(QStringLiteral("T"), QString());
    unavailableCallback();
    QCOMPARE(answers.queries.size(), 1);
}

QTEST_MAIN(TestWalletPayment)
#include "tst_walletpayment.moc"
