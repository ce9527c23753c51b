// The card-payment actions through the queue and the worker thread: the
// merchant chosen from the compiled-in merchants file (or a file of the
// test's) for the current account, the signed payment-page address checked
// against a signature worked out here, and the wallet payment post, which
// this desktop has no gateway address for.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "getpaymentlink.h"
#include "makepayonlineplatformpayrequest.h"
#include "messagecapture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace ActionQueueTesting;
using namespace Interactor::Action;
using Model::Accounts::AccountPtr_t;
using CustomerType = Model::Accounts::Base::CustomerType;

namespace {

// Lowercase hex of the MD5 of the text's UTF-8 bytes, the form compared with the address's
// SecurityKey.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// One merchants-file entry with every member set; the private key ends with the last character of
// merchantId, so entries with different IDs have different keys.
QJsonObject entry(const QString &type, const QString &billing, const QString &merchantId)
{
    return {{u"accountType"_qs, type},
            {u"accountBilling"_qs, billing},
            {u"merchantId"_qs, merchantId},
            {u"privateSecurityKey"_qs, u"0f0e0d0c-0b0a-0908-0706-05040302010%1"_qs.arg(merchantId.right(1))},
            {u"serviceTypeKey"_qs, u"7"_qs},
            {u"redirectLink"_qs, u"https://pay.gateway.test/pay/?"_qs}};
}

// The compiled-in merchants, as the payment page is signed with them.
QJsonArray compiledInMerchants()
{
    // If the compiled-in file cannot be opened, the result is an empty array, and initTestCase
    // fails its count of four.
    QFile file(IA_GetPaymentLink::MerchantsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Content that is not a JSON array also gives an empty array.
    return QJsonDocument::fromJson(file.readAll()).array();
}

// What one run reported.
struct LinkReport
{
    QStringList links;
    // 0 or 1 after a normal run; ask sets -1 when the action is still alive after the drain.
    int failures = 0;
};

} // namespace

class tst_PaymentLinkActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void merchantServesBillingAndCustomerType_data();
    void merchantServesBillingAndCustomerType();
    void addressIsSignedWithTheMerchantsKey_data();
    void addressIsSignedWithTheMerchantsKey();
    void merchantsFileMustBeSound_data();
    void merchantsFileMustBeSound();
    void withoutAccountThereIsNoLink();
    void noMerchantKeyOrSignedAddressReachesTheLog();
    void walletPaymentWithoutGatewayReportsOneError();

private:
    void setAccount(const QString &billing, CustomerType type, const QString &personalAccount);
    LinkReport ask(IA_GetPaymentLink *action);
    QString writeFile(const QByteArray &content);

    QTemporaryDir m_work;
    // Counter giving each written file its own name.
    int m_files = 0;
};

void tst_PaymentLinkActions::initTestCase()
{
    QVERIFY(m_work.isValid());
    // The tests add and edit accounts through the facade, so the isolated home is checked first.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Four entries, so merchantOf(0) to merchantOf(3) in the data functions read existing rows.
    QCOMPARE(compiledInMerchants().size(), 4);
}

void tst_PaymentLinkActions::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_PaymentLinkActions::setAccount(const QString &billing, CustomerType type,
                                        const QString &personalAccount)
{
    QVERIFY(onFacade([=](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        // The payer account, with id 1, is added only once; every later call edits the same
        // record.
        if (accounts.indexByLogin(u"payer"_qs) < 0) {
            auto record = AccountPtr_t::create();
            record->setLogin(u"payer"_qs);
            record->setId(1);
            accounts.add(record);
        }
        // A copy of the stored record is edited and handed to edit(), not changed in place.
        AccountPtr_t values(
            new Model::Accounts::Base(*accounts.itemByIndex(accounts.indexByLogin(u"payer"_qs))));
        values->setBilling(billing);
        values->setCustomerType(type);
        values->setPersonalAccount(personalAccount);
        accounts.edit(values);
        // The payer becomes current again even after a test cleared the current account.
        accounts.setCurrentByLogin(u"payer"_qs);
    }));
}

LinkReport tst_PaymentLinkActions::ask(IA_GetPaymentLink *action)
{
    LinkReport report;
    QObject receiver;
    connect(action, &IA_GetPaymentLink::paymentLink, &receiver,
            [&report](const QString &l) { report.links << l; });
    connect(action, &IA_GetPaymentLink::failed, &receiver, [&report] { ++report.failures; });
    QPointer<IA_GetPaymentLink> alive(action);
    owner()->inqueueAction(action);
    // The drain's result is not checked here; whether the action ran is told by its being deleted.
    drainQueue();
    // Run once, then gone with the queue's auto-delete.
    if (!alive.isNull())
        report.failures = -1;
    return report;
}

QString tst_PaymentLinkActions::writeFile(const QByteArray &content)
{
    // The first call writes merchants-1.json, the next merchants-2.json, so data rows never share
    // a file.
    const QString path = m_work.filePath(u"merchants-%1.json"_qs.arg(++m_files));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void tst_PaymentLinkActions::merchantServesBillingAndCustomerType_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<int>("customerType");
    // Empty when no merchant serves the account.
    QTest::addColumn<QString>("merchantId");
    const QJsonArray merchants = compiledInMerchants();
    const auto merchantOf = [&merchants](int row) {
        return merchants.at(row).toObject().value(u"merchantId"_qs).toString();
    };
    QTest::newRow("itl, physical") << u"itl"_qs << int(Model::Accounts::Base::CUSTOMER_PHYSICAL)
                                   << merchantOf(0);
    QTest::newRow("itl, juridical") << u"itl"_qs << int(Model::Accounts::Base::CUSTOMER_JURIDICAL)
                                    << merchantOf(1);
    QTest::newRow("zel, physical") << u"zel"_qs << int(Model::Accounts::Base::CUSTOMER_PHYSICAL)
                                   << merchantOf(2);
    // "ZEL" still finds row 3, so billing is matched without regard to case.
    QTest::newRow("ZEL, juridical on credit")
        << u"ZEL"_qs << int(Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT) << merchantOf(3);
    // With an unknown customer type no merchant serves even the zel billing.
    QTest::newRow("customer type unknown")
        << u"zel"_qs << int(Model::Accounts::Base::CUSTOMER_UNKNOWN) << QString();
    QTest::newRow("billing of no merchant")
        << u"other"_qs << int(Model::Accounts::Base::CUSTOMER_PHYSICAL) << QString();
}

void tst_PaymentLinkActions::merchantServesBillingAndCustomerType()
{
    QFETCH(QString, billing);
    QFETCH(int, customerType);
    QFETCH(QString, merchantId);
    setAccount(billing, CustomerType(customerType), u"LS-0012345"_qs);
    const LinkReport report = ask(new IA_GetPaymentLink(500));
    if (merchantId.isEmpty()) {
        QCOMPARE(report.failures, 1);
        QVERIFY(report.links.isEmpty());
        return;
    }
    QCOMPARE(report.failures, 0);
    QCOMPARE(report.links.size(), 1);
    // The chosen merchant shows as the MerchantId query item.
    QCOMPARE(QUrlQuery(QUrl(report.links.constFirst())).queryItemValue(u"MerchantId"_qs), merchantId);
}

void tst_PaymentLinkActions::addressIsSignedWithTheMerchantsKey_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("personalAccount");
    // The OrderId before its "_" and time, or empty when no page may be signed.
    QTest::addColumn<QString>("orderPrefix");
    // The OrderId prefix is the personal account's last six characters: "LS-0012345" gives
    // "012345", "7&x=1 2" gives "&x=1 2", and the four-character "A1B2" is taken whole.
    QTest::newRow("500 roubles") << 500 << u"LS-0012345"_qs << u"012345"_qs;
    QTest::newRow("short personal account") << 1 << u"A1B2"_qs << u"A1B2"_qs;
    QTest::newRow("account with a separator") << 75 << u"7&x=1 2"_qs << u"&x=1 2"_qs;
    // An amount of 0 or below fails without a link.
    QTest::newRow("nothing to pay") << 0 << u"LS-0012345"_qs << QString();
    QTest::newRow("negative") << -100 << u"LS-0012345"_qs << QString();
}

void tst_PaymentLinkActions::addressIsSignedWithTheMerchantsKey()
{
    QFETCH(int, amount);
    QFETCH(QString, personalAccount);
    QFETCH(QString, orderPrefix);
    // Billing zel for a physical customer is served by the compiled-in entry at row 2, the
    // merchant read below.
    setAccount(u"zel"_qs, Model::Accounts::Base::CUSTOMER_PHYSICAL, personalAccount);
    const LinkReport report = ask(new IA_GetPaymentLink(amount));
    if (orderPrefix.isEmpty()) {
        QCOMPARE(report.failures, 1);
        QVERIFY(report.links.isEmpty());
        return;
    }
    QCOMPARE(report.links.size(), 1);
    const QJsonObject merchant = compiledInMerchants().at(2).toObject();
    const QString link = report.links.constFirst();
    const QString redirect = merchant.value(u"redirectLink"_qs).toString();
    QVERIFY2(link.startsWith(redirect), qPrintable(link));

    // Parsed from the fully encoded query, so the "&", "=" and space in an account stay inside
    // AccountId instead of splitting the items.
    const QUrlQuery query(QUrl(link).query(QUrl::FullyEncoded));
    QStringList names;
    for (const auto &item : query.queryItems())
        names << item.first;
    // The nine items come in this fixed order, which the signature check below depends on.
    QCOMPARE(names,
             QStringList({u"MerchantId"_qs, u"OrderId"_qs, u"Amount"_qs, u"Currency"_qs, u"AccountId"_qs,
                          u"PosTransactionId"_qs, u"ServiceType"_qs, u"SecurityKey"_qs, u"ReturnUrl"_qs}));
    const auto value = [&query](const QString &name) {
        return query.queryItemValue(name, QUrl::FullyDecoded);
    };
    // Two decimals are always added: 500 becomes "500.00".
    QCOMPARE(value(u"Amount"_qs), QString::number(amount) + u".00"_qs);
    QCOMPARE(value(u"Currency"_qs), u"RUB"_qs);
    QCOMPARE(value(u"AccountId"_qs), personalAccount);
    QCOMPARE(value(u"ServiceType"_qs), merchant.value(u"serviceTypeKey"_qs).toString());
    // The prefix is followed by "_" and exactly eight digits.
    QVERIFY2(QRegularExpression(u"^"_qs + QRegularExpression::escape(orderPrefix) + u"_\\d{8}$"_qs)
                 .match(value(u"OrderId"_qs))
                 .hasMatch(),
             qPrintable(value(u"OrderId"_qs)));
    QVERIFY(QRegularExpression(u"^\\d{14}$"_qs).match(value(u"PosTransactionId"_qs)).hasMatch());
    QVERIFY(value(u"ReturnUrl"_qs).startsWith(u"https://"_qs));
    QVERIFY(value(u"ReturnUrl"_qs).endsWith(u"successful_payment.html"_qs));

    // As the gateway checks it: the signed fields as it reads them, then the key.
    QStringList signedPairs;
    // The first seven items, MerchantId to ServiceType, are signed; SecurityKey and ReturnUrl are
    // not.
    for (const QString &name : names.mid(0, 7))
        signedPairs << name + u"="_qs + value(name);
    const QString key = merchant.value(u"privateSecurityKey"_qs).toString();
    // For example
    // "MerchantId=…&OrderId=012345_…&Amount=500.00&Currency=RUB&…&ServiceType=7&PrivateSecurityKey="
    // plus the key, hashed with decoded values.
    QCOMPARE(value(u"SecurityKey"_qs), md5(signedPairs.join(u"&"_qs) + u"&PrivateSecurityKey="_qs + key));
    // The private key itself never appears in the address.
    QVERIFY(!link.contains(key));
}

void tst_PaymentLinkActions::merchantsFileMustBeSound_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missing");
    // Empty when the run fails.
    QTest::addColumn<QString>("merchantId");
    const auto file = [](const QJsonArray &entries) {
        return QJsonDocument(entries).toJson();
    };
    // merchantId as the number 4001 rather than text.
    QJsonObject numericMerchant = entry(u"physical"_qs, u"zel"_qs, u"1"_qs);
    numericMerchant.insert(u"merchantId"_qs, 4001);
    QJsonObject withoutLink = entry(u"juridical"_qs, u"itl"_qs, u"3"_qs);
    withoutLink.remove(u"redirectLink"_qs);

    // "Physical" and "Zel" match zel and physical, so type and billing are compared without case,
    // and the first match, merchant 2, is taken over merchant 3.
    QTest::newRow("first match wins")
        << file({entry(u"juridical"_qs, u"zel"_qs, u"1"_qs), entry(u"Physical"_qs, u"Zel"_qs, u"2"_qs),
                 entry(u"physical"_qs, u"zel"_qs, u"3"_qs)})
        << false << u"2"_qs;
    // "private" is no customer type, so nothing matches and the run fails.
    QTest::newRow("a type of no customer")
        << file({entry(u"private"_qs, u"zel"_qs, u"1"_qs)}) << false << QString();
    QTest::newRow("missing file") << QByteArray() << true << QString();
    QTest::newRow("no JSON") << QByteArray("[{") << false << QString();
    // A single object instead of an array fails the run.
    QTest::newRow("not an array") << QJsonDocument(entry(u"physical"_qs, u"zel"_qs, u"1"_qs)).toJson()
                                  << false << QString();
    // A bad entry stops the search even before a matching one.
    QTest::newRow("a number where text belongs")
        << file({numericMerchant, entry(u"physical"_qs, u"zel"_qs, u"2"_qs)}) << false << QString();
    QTest::newRow("an entry that is no object")
        << file({QJsonValue(u"merchant"_qs), entry(u"physical"_qs, u"zel"_qs, u"2"_qs)}) << false
        << QString();
    QTest::newRow("a member missing before the match")
        << file({withoutLink, entry(u"physical"_qs, u"zel"_qs, u"2"_qs)}) << false << QString();
    // After the match nothing more is read.
    QTest::newRow("a member missing after the match")
        << file({entry(u"physical"_qs, u"zel"_qs, u"2"_qs), withoutLink}) << false << u"2"_qs;
}

void tst_PaymentLinkActions::merchantsFileMustBeSound()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, merchantId);
    setAccount(u"zel"_qs, Model::Accounts::Base::CUSTOMER_PHYSICAL, u"LS-1"_qs);
    // The missing row points at a file that is never written.
    const QString path = missing ? m_work.filePath(u"none.json"_qs) : writeFile(content);
    // The file path passed in replaces the compiled-in merchants file.
    const LinkReport report = ask(new IA_GetPaymentLink(10, path));
    QCOMPARE(report.failures, merchantId.isEmpty() ? 1 : 0);
    QCOMPARE(report.links.size(), merchantId.isEmpty() ? 0 : 1);
    if (!merchantId.isEmpty())
        QCOMPARE(QUrlQuery(QUrl(report.links.constFirst())).queryItemValue(u"MerchantId"_qs), merchantId);
}

void tst_PaymentLinkActions::withoutAccountThereIsNoLink()
{
    setAccount(u"zel"_qs, Model::Accounts::Base::CUSTOMER_PHYSICAL, u"LS-1"_qs);
    // Clearing the current account after setting it makes the missing account the only reason for
    // failure.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.accountsModel().setCurrentIndex(-1); }));
    const LinkReport report = ask(new IA_GetPaymentLink(100));
    QCOMPARE(report.failures, 1);
    QVERIFY(report.links.isEmpty());
}

void tst_PaymentLinkActions::noMerchantKeyOrSignedAddressReachesTheLog()
{
    // Debug output of the category is enabled so that the address is logged at all; the guard
    // turns it off again on every exit.
    QLoggingCategory::setFilterRules(u"zel.billing.debug=true"_qs);
    const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(u"zel.billing.debug=false"_qs); });
    // Billing itl for a juridical customer is served by compiled-in row 1, whose key is read
    // below.
    setAccount(u"itl"_qs, Model::Accounts::Base::CUSTOMER_JURIDICAL, u"LS-777"_qs);
    MessageCapture capture;
    const LinkReport report = ask(new IA_GetPaymentLink(300));
    QCOMPARE(report.links.size(), 1);
    const QString signature = QUrlQuery(QUrl(report.links.constFirst())).queryItemValue(u"SecurityKey"_qs);
    const QString key = compiledInMerchants().at(1).toObject().value(u"privateSecurityKey"_qs).toString();
    const QStringList lines = MessageCapture::lines();
    // A "URL:" line proves logging was on, so the checks below are not passing on empty output.
    QVERIFY(lines.join(u"\n"_qs).contains(u"URL:"_qs));
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(key), qPrintable(line));
        QVERIFY2(!line.contains(signature), qPrintable(line));
    }
}

void tst_PaymentLinkActions::walletPaymentWithoutGatewayReportsOneError()
{
    // A query holding only a merchant ID and an amount.
    auto *action = new IA_MakePayOnlinePlatformPayRequest(QUrlQuery(u"MerchantId=7001&Amount=1.00"_qs));
    QObject receiver;
    QStringList reports;
    connect(action, &IA_MakePayOnlinePlatformPayRequest::error, &receiver,
            [&reports](int code, const QString &message) {
                reports << u"error %1 %2"_qs.arg(code).arg(message);
            });
    connect(action, &IA_MakePayOnlinePlatformPayRequest::finished, &receiver,
            [&reports] { reports << u"finished"_qs; });
    QPointer<IA_MakePayOnlinePlatformPayRequest> alive(action);
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(drainQueue());
    // Exactly one report, an error, and no finished signal besides it.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().startsWith(u"error "_qs), qPrintable(reports.constFirst()));
}

QTEST_GUILESS_MAIN(tst_PaymentLinkActions)
#include "tst_paymentlinkactions.moc"
