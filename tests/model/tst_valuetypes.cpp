/*
 * Checks the program's value types: that registration waits for RegisterAllTypes, and how Money,
 * Tariff, PhoneNumber, the push-token settings, ContactJidHash and the ConnectionStates enum
 * behave. QtTest runs private slots in declaration order, so the registration slot is declared
 * first and sees the queue before anything has drained it. The data-driven slots take their rows
 * from their _data partners through QFETCH.
 */
#include "connectionstates.h"
#include "contactjidhash.h"
#include "money.h"
#include "phonenumber.h"
#include "pushtokenssettings.h"
#include "tariff.h"
#include "typeregistratorprocessor.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqml.h>

#include <cmath>
#include <limits>

// Registering the enum as a metatype is what lets QTest::addColumn and QFETCH carry
// Money::Currency values.
Q_DECLARE_METATYPE(Money::Currency)

class TestValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void registrationsQueuedBeforeMain();
    void moneyCurrencies_data();
    void moneyCurrencies();
    void moneyEmptinessEqualityAndOrder();
    void tariff();
    void storedNumberSplitsAtFirstComma_data();
    void storedNumberSplitsAtFirstComma();
    void phoneNumberCopiesHaveNoParent();
    void plusHelpers();
    void pushTokens();
    void contactJidHash();
    void connectionStatesKeys();
};

void TestValueTypes::registrationsQueuedBeforeMain()
{
    // "Money" is unknown until the queued registrations run. If anything registered it earlier,
    // this check would fail.
    QVERIFY(!QMetaType::fromName("Money").isValid());
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // The singleton is destroyed once it has done its one job of draining the queue.
    TypeRegistratorProcessor::destroy();

    QCOMPARE(QMetaType::fromName("Money"), QMetaType::fromType<Money>());
    QCOMPARE(QMetaType::fromName("Tariff"), QMetaType::fromType<Tariff>());
    QCOMPARE(QMetaType::fromName("Model::PushTokensSettings"),
             QMetaType::fromType<Model::PushTokensSettings>());
    QCOMPARE(QMetaType::fromName("ConnectionStates::Type"), QMetaType::fromType<ConnectionStates::Type>());
    // The registrations also cover QML: PhoneNumber must be known to the ZEL.ViewModel module at
    // version 1.0.
    QVERIFY(qmlTypeId("ZEL.ViewModel", 1, 0, "PhoneNumber") >= 0);

    // A registered value survives a variant round trip with its currency.
    const QVariant variant = QVariant::fromValue(Money(12.5, Money::KGS));
    QCOMPARE(variant.value<Money>(), Money(12.5, Money::KGS));
}

void TestValueTypes::moneyCurrencies_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Money::Currency>("currency");
    QTest::addColumn<QString>("text");

    QTest::newRow("RUB") << "RUB" << Money::RUB << "RUB";
    QTest::newRow("lower case eur") << "eur" << Money::EUR << "EUR";
    QTest::newRow("mixed case Kgs") << "Kgs" << Money::KGS << "KGS";
    QTest::newRow("CZK") << "CZK" << Money::CZK << "CZK";
    QTest::newRow("PLN") << "PLN" << Money::PLN << "PLN";
    QTest::newRow("USD") << "USD" << Money::None << "";
    QTest::newRow("empty") << "" << Money::None << "";
    // Parsing a currency code ignores case but not padding or unknown codes. "eur" gives EUR,
    // while " RUB" and "USD" give None, which prints as an empty string.
    QTest::newRow("padded") << " RUB" << Money::None << "";
}

void TestValueTypes::moneyCurrencies()
{
    QFETCH(QString, code);
    QFETCH(Money::Currency, currency);
    QFETCH(QString, text);

    QCOMPARE(Money::currencyFromString(code), currency);
    QCOMPARE(Money::currencyToString(currency), text);
    const bool known = currency != Money::None;
    // Each known currency has two decimal places and 100 minor units; None has 0 for both and no
    // symbol.
    QCOMPARE(Money(1.0, currency).precision(), known ? 2 : 0);
    QCOMPARE(Money::denom(currency), known ? 100 : 0);
    QCOMPARE(Money::currencySymbol(code).isEmpty(), !known);
}

void TestValueTypes::moneyEmptinessEqualityAndOrder()
{
    // Emptiness, as asserted here: no currency and a zero amount, where -0.0 counts as zero. A
    // zero amount with RUB, or NaN with None, is not empty.
    QVERIFY(Money().isEmpty());
    QVERIFY(!Money(0.0, Money::RUB).isEmpty());
    QVERIFY(!Money(std::numeric_limits<double>::quiet_NaN(), Money::None).isEmpty());
    QVERIFY(Money(-0.0, Money::None).isEmpty());

    // Ordering compares amounts alone, so 5 RUB sorts before 7 EUR. Equality also needs the same
    // currency, so 5 RUB differs from 5 EUR.
    QVERIFY(Money(5, Money::RUB) < Money(7, Money::EUR));
    QVERIFY(!(Money(7, Money::RUB) < Money(5, Money::EUR)));
    QVERIFY(Money(5, Money::RUB) != Money(5, Money::EUR));
    QCOMPARE(Money(5.25, Money::RUB), Money(5.25, Money::RUB));
    // Sums are kept as doubles: no rounding to the minor unit happens here.
    QVERIFY(Money(0.1 + 0.2, Money::RUB) != Money(0.3, Money::RUB));
    QCOMPARE(Money(0.1 + 0.2, Money::RUB).toDouble(), 0.1 + 0.2);

    // A cast value that maps to no currency code behaves like None for precision, denominator,
    // code and symbol. Yet a zero amount with it is not empty, since it is not None.
    const auto unknown = static_cast<Money::Currency>(6);
    QCOMPARE(Money(3, unknown).precision(), 0);
    QCOMPARE(Money::denom(unknown), 0);
    QCOMPARE(Money::currencyToString(unknown), QString());
    QCOMPARE(Money::currencySymbol(unknown), QString());
    QVERIFY(!Money(0, unknown).isEmpty());
    // The RUB symbol is taken from the Russian locale rather than hard-coded.
    QCOMPARE(Money::currencySymbol(Money::RUB), QLocale(QLocale::Russian, QLocale::Russia).currencySymbol());

    QString printed;
    QDebug(&printed) << Money(12.5, Money::EUR);
    // The debug stream prints only the amount, without its currency.
    QCOMPARE(printed.trimmed(), QStringLiteral("12.5"));
}

void TestValueTypes::tariff()
{
    // Only a default Tariff is empty. Setting either an amount or a type makes it non-empty, and
    // isLimited depends on the type alone.
    QVERIFY(Tariff().isEmpty());
    QVERIFY(!Tariff(Money(), Tariff::PerMinute).isEmpty());
    QVERIFY(!Tariff(Money(0, Money::RUB), Tariff::None).isEmpty());
    QVERIFY(Tariff(Money(), Tariff::Limited).isLimited());
    QVERIFY(!Tariff(Money(), Tariff::PerMinute).isLimited());
    // Two tariffs are equal only when amount, currency and type all match.
    QCOMPARE(Tariff(Money(2, Money::RUB), Tariff::PerMinute),
             Tariff(Money(2, Money::RUB), Tariff::PerMinute));
    QVERIFY(Tariff(Money(2, Money::RUB), Tariff::PerMinute) != Tariff(Money(2, Money::RUB), Tariff::Limited));
    QVERIFY(Tariff(Money(2, Money::RUB), Tariff::PerMinute)
            != Tariff(Money(2, Money::EUR), Tariff::PerMinute));
}

// A stored number splits at its first comma only. For example, "8495,1,2" gives number "8495" and
// DTMF "1,2", and a trailing comma gives an empty tail.
void TestValueTypes::storedNumberSplitsAtFirstComma_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("dtmf");

    QTest::newRow("tail") << "8495,123"
                          << "8495"
                          << "123";
    QTest::newRow("tail with commas") << "8495,1,2"
                                      << "8495"
                                      << "1,2";
    QTest::newRow("empty tail") << "8495,"
                                << "8495"
                                << "";
    QTest::newRow("no tail") << "+7 916"
                             << "+7 916"
                             << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestValueTypes::storedNumberSplitsAtFirstComma()
{
    QFETCH(QString, stored);
    QFETCH(QString, number);
    QFETCH(QString, dtmf);

    const PhoneNumber parsed(7, stored, QStringLiteral("Extension"));
    QCOMPARE(parsed.id(), qint64(7));
    // The cast makes QCOMPARE compare two QStrings, whatever type number() returns.
    QCOMPARE(static_cast<const QString &>(parsed.number()), number);
    QCOMPARE(parsed.dtmf(), dtmf);
    QCOMPARE(parsed.description(), QStringLiteral("Extension"));
    QCOMPARE(parsed.type(), PhoneNumber::Default);
    // What is written back reads back the same.
    const PhoneNumber reread(7, parsed.phoneWithDtmf(), QString());
    QCOMPARE(static_cast<const QString &>(reread.number()), number);
    QCOMPARE(reread.dtmf(), dtmf);
    // With no DTMF, the written form carries no comma at all, so "8495," reads back as plain
    // "8495".
    if (dtmf.isEmpty())
        QVERIFY(!parsed.phoneWithDtmf().contains(u','));
}

void TestValueTypes::phoneNumberCopiesHaveNoParent()
{
    QObject owner;
    auto original = QSharedPointer<PhoneNumber>::create(QStringLiteral("+79161234567"), QStringLiteral("12"),
                                                        QStringLiteral("Office"), 42);
    original->setParent(&owner);

    // Copy construction keeps id, number, DTMF and description but not the QObject parent.
    const PhoneNumber copy(*original);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.id(), qint64(42));
    QCOMPARE(copy.phoneWithDtmf(), QStringLiteral("+79161234567,12"));
    QCOMPARE(copy.description(), QStringLiteral("Office"));

    PhoneNumber assigned;
    QSignalSpy typeSpy(&assigned, &PhoneNumber::typeChanged);
    // Assignment copies the same fields, and because the type stays Default, typeChanged is not
    // emitted.
    assigned = *original;
    QCOMPARE(assigned.parent(), nullptr);
    QCOMPARE(assigned.phoneWithDtmf(), copy.phoneWithDtmf());
    QCOMPARE(assigned.id(), qint64(42));
    QCOMPARE(typeSpy.count(), 0);
    // This detaches the original so that only the shared pointer owns it from here on.
    original->setParent(nullptr);

    // The type is also readable through the Qt property system as its integer value.
    QCOMPARE(assigned.property("type").toInt(), int(PhoneNumber::Default));
}

void TestValueTypes::plusHelpers()
{
    // phoneWithPlus adds a plus only when one is missing, and phoneWithoutPlus drops every plus.
    // removePlus drops only one leading plus, and never when it is the whole string: "++7" gives
    // "+7", while "+" and "7+" stay as they are.
    QCOMPARE(PhoneNumber::phoneWithPlus(QStringLiteral("+7916")), QStringLiteral("+7916"));
    QCOMPARE(PhoneNumber::phoneWithPlus(QStringLiteral("7916")), QStringLiteral("+7916"));
    QCOMPARE(PhoneNumber::phoneWithoutPlus(QStringLiteral("+7+916")), QStringLiteral("7916"));
    QCOMPARE(PhoneNumberString::removePlus(QStringLiteral("+")), QStringLiteral("+"));
    QCOMPARE(PhoneNumberString::removePlus(QStringLiteral("++7")), QStringLiteral("+7"));
    QCOMPARE(PhoneNumberString::removePlus(QStringLiteral("7+")), QStringLiteral("7+"));
}

void TestValueTypes::pushTokens()
{
    Model::PushTokensSettings settings {QJsonObject()};
    QVERIFY(!settings.containsToken(Model::PushTokensSettings::Voip));
    QVERIFY(!settings.getToken(Model::PushTokensSettings::Voip).has_value());

    // Each kind of token is stored under its own fixed key in the JSON object, and a second
    // addToken replaces the value rather than adding one.
    settings.addToken(QStringLiteral("token-a"), Model::PushTokensSettings::Voip);
    QCOMPARE(static_cast<const QJsonObject &>(settings),
             QJsonObject({{QStringLiteral("voip_push_token_papi"), QStringLiteral("token-a")}}));
    settings.addToken(QStringLiteral("token-b"), Model::PushTokensSettings::Voip);
    QCOMPARE(settings.getToken(Model::PushTokensSettings::Voip),
             std::optional<QString>(QStringLiteral("token-b")));
    QVERIFY(!settings.containsToken(Model::PushTokensSettings::Message));

    // A key whose value is not a string still counts as present, and getToken returns an empty
    // string rather than no value.
    const Model::PushTokensSettings stored(QJsonObject({{QStringLiteral("message_push_token_papi"), 5}}));
    QCOMPARE(stored.getToken(Model::PushTokensSettings::Message), std::optional<QString>(QString()));

    settings.removeToken(Model::PushTokensSettings::Voip);
    // Removing the only token leaves the JSON object empty.
    QVERIFY(settings.isEmpty());
}

void TestValueTypes::contactJidHash()
{
    QObject owner;
    ContactJidHash hash(&owner);
    hash.add(QStringLiteral("+79161234567"), QStringLiteral("Ann"));
    // Adding the same number twice keeps one entry, and the latest name wins.
    hash.add(QStringLiteral("+79161234567"), QStringLiteral("Anna"));
    QCOMPARE(hash.hash().size(), 1);
    QCOMPARE(hash.hash().value(QStringLiteral("+79161234567")), QStringLiteral("Anna"));

    // The clone has no parent and the caller owns it, hence the unique_ptr; cloning an empty hash
    // gives an empty clone.
    std::unique_ptr<ContactJidHash> clone(hash.createClone());
    QCOMPARE(clone->parent(), nullptr);
    QCOMPARE(clone->hash(), hash.hash());

    std::unique_ptr<ContactJidHash> emptyClone(ContactJidHash().createClone());
    QVERIFY(emptyClone->hash().isEmpty());
    QCOMPARE(emptyClone->parent(), nullptr);
}

void TestValueTypes::connectionStatesKeys()
{
    const QMetaEnum states = QMetaEnum::fromType<ConnectionStates::Type>();
    // The operator's seventeen states keep their values; the program's own
    // server states come after them.
    QCOMPARE(states.keyCount(), 19);
    QCOMPARE(states.keyToValue("ReservatingNumbers"), 1);
    QCOMPARE(states.keyToValue("NoConnection"), 8);
    QCOMPARE(states.keyToValue("Connected"), 15);
    QCOMPARE(states.keyToValue("VpnDetected"), 16);
    QCOMPARE(states.keyToValue("ServerUnavailable"), 17);
    QCOMPARE(states.keyToValue("ServiceRefused"), 18);
}

QTEST_GUILESS_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
