/*
 * Tests the phone-number and SIP-address helpers: plain string cleaners, splitting an identity
 * into user and domain, the registration expiry default, building a URI in the account's domain,
 * and taking a caller's number from a parsed address. Each data-driven slot feeds its rows to one
 * check. The domain formatter needs a SipTestCore with an account added. The number extractor
 * needs an address created through the linphone factory and released with unref afterwards.
 */
#include "callmanager.h"
#include "sipaddressutils.h"
#include "siptestcore.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSipAddressUtils : public QObject
{
    Q_OBJECT

private slots:
    void numberCleaning_data();
    void numberCleaning();
    void identitySplitting_data();
    void identitySplitting();
    void registrationExpiry();
    void addressInAccountDomain_data();
    void addressInAccountDomain();
    void noAccountNoAddress();
    void remoteNumber_data();
    void remoteNumber();
};

void TestSipAddressUtils::numberCleaning_data()
{
    // The function column picks which helper numberCleaning calls, so one table covers four
    // helpers.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Every plus is removed, not only a leading one: +7+495 becomes 7495.
    QTest::newRow("plus everywhere") << u"removePlus"_s << u"+7+495"_s << u"7495"_s;
    QTest::newRow("plus of empty") << u"removePlus"_s << u""_s << u""_s;
    QTest::newRow("prefix 00") << u"removePrefix"_s << u"00"_s << u""_s;
    QTest::newRow("prefix +00") << u"removePrefix"_s << u"+00"_s << u""_s;
    QTest::newRow("prefix +0049") << u"removePrefix"_s << u"+0049301234"_s << u"49301234"_s;
    // Only one leading 00 is stripped: 0007 loses its first two zeros and keeps 07.
    QTest::newRow("prefix once") << u"removePrefix"_s << u"0007"_s << u"07"_s;
    QTest::newRow("no prefix") << u"removePrefix"_s << u"100"_s << u"100"_s;
    QTest::newRow("wrapper") << u"removeWrapper"_s << u"<sip:100@example.org>"_s << u"sip:100@example.org"_s;
    // Every angle bracket is dropped wherever it stands, so a<b>c> becomes abc.
    QTest::newRow("wrapper inside") << u"removeWrapper"_s << u"a<b>c>"_s << u"abc"_s;
    QTest::newRow("add plus") << u"addPlus"_s << u"7495"_s << u"+7495"_s;
    QTest::newRow("keep plus") << u"addPlus"_s << u"+7495"_s << u"+7495"_s;
    // An empty number stays empty rather than becoming a lone plus.
    QTest::newRow("add to empty") << u"addPlus"_s << u""_s << u""_s;
}

void TestSipAddressUtils::numberCleaning()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QString result;
    if (function == QLatin1String("removePlus"))
        result = phoneRemoveCheckPlus(input);
    else if (function == QLatin1String("removePrefix")) {
        result = phoneRemoveCheckPrefix(input);
        // The in-place variant works on a copy and must give the same result as the returning one.
        QString inPlace = input;
        removeCheckPrefixUnaryFunction(inPlace);
        QCOMPARE(inPlace, output);
    } else if (function == QLatin1String("removeWrapper"))
        result = phoneRemoveWrapper(input);
    else
        result = phoneAddCheckPlus(input);
    QCOMPARE(result, output);
}

void TestSipAddressUtils::identitySplitting_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"sip:1001@sip.example.org"_s << u"1001"_s << u"sip.example.org"_s << true;
    // The split is at the last @ (as the two-at-signs row shows, user a@b), and the closing angle
    // bracket stays in the domain.
    QTest::newRow("display name") << u"\"Desk\" <sip:1001@sip.example.org>"_s << u"1001"_s
                                  << u"sip.example.org>"_s << true;
    QTest::newRow("two at signs") << u"sip:a@b@c"_s << u"a@b"_s << u"c"_s << true;
    // Without a sip: scheme the identity is not valid and both parts stay empty.
    QTest::newRow("no sip") << u"1001@sip.example.org"_s << u""_s << u""_s << false;
}

void TestSipAddressUtils::identitySplitting()
{
    QFETCH(QString, identity);
    QFETCH(QString, user);
    QFETCH(QString, domain);
    QFETCH(bool, valid);
    ProxyToUserDomainConverter converter(identity);
    QCOMPARE(converter.user(), user);
    QCOMPARE(converter.domain(), domain);
    QCOMPARE(converter.isValid(), valid);
    // A later text that does not match leaves the parts as they were.
    converter.parse(QStringLiteral("nothing here"));
    QCOMPARE(converter.user(), user);
}

void TestSipAddressUtils::registrationExpiry()
{
    // The detector converts to an int, and the default it yields is 600.
    QCOMPARE(int(RegistryExpiresDetector()), 600);
}

void TestSipAddressUtils::addressInAccountDomain_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("uri");
    QTest::newRow("with port") << u"sip:me@sip.example.org:5070"_s << u"74951234567"_s
                               << u"sip:74951234567@sip.example.org:5070"_s;
    QTest::newRow("no port") << u"sip:me@sip.example.org"_s << u"+74951234567"_s
                             << u"sip:+74951234567@sip.example.org"_s;
    // Spaces and tabs anywhere in the number are removed before it becomes the user part: " 495
    // 123\t45 " gives 49512345.
    QTest::newRow("blanks") << u"sip:me@sip.example.org"_s << u" 495 123\t45 "_s
                            << u"sip:49512345@sip.example.org"_s;
    // An @ in the number is percent-encoded as %40, so the number cannot move the address into
    // another domain.
    QTest::newRow("at sign escaped") << u"sip:me@sip.example.org"_s << u"1@evil.example"_s
                                     << u"sip:1%40evil.example@sip.example.org"_s;
    // ";" may stand in a user part: the text before "@" stays the user, the domain ours.
    QTest::newRow("parameters stay in the user")
        << u"sip:me@sip.example.org"_s << u"1;maddr=10.0.0.1"_s << u"sip:1;maddr=10.0.0.1@sip.example.org"_s;
    // A whole address given as the number is escaped as one user part: its colon becomes %3a and
    // its @ becomes %40.
    QTest::newRow("address as number")
        << u"sip:me@sip.example.org"_s << u"sip:x@10.0.0.1"_s << u"sip:sip%3ax%4010.0.0.1@sip.example.org"_s;
    // A number of only blanks yields an empty result, not an address with an empty user.
    QTest::newRow("only blanks") << u"sip:me@sip.example.org"_s << u"   "_s << u""_s;
}

void TestSipAddressUtils::addressInAccountDomain()
{
    QFETCH(QString, identity);
    QFETCH(QString, number);
    QFETCH(QString, uri);
    SipTestCore engine({QStringLiteral("engine")});
    // The identity supplies the domain and the optional port that the formatter copies after the
    // number.
    engine.addAccount(identity, QStringLiteral("sip:127.0.0.1:9;transport=udp"), false);
    // Both sides are lowercased, so percent escapes may come out in either hex case.
    QCOMPARE(phoneNumberByDomainFormatter(engine.core(), number).toLower(), uri.toLower());
}

void TestSipAddressUtils::noAccountNoAddress()
{
    SipTestCore engine({QStringLiteral("engine")});
    QVERIFY(phoneNumberByDomainFormatter(engine.core(), QStringLiteral("100")).isEmpty());
    // A core without any account and a null core both give an empty result.
    QVERIFY(phoneNumberByDomainFormatter(nullptr, QStringLiteral("100")).isEmpty());
}

void TestSipAddressUtils::remoteNumber_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::newRow("formatted display name")
        << u"\"+7 (495) 123-45-67\" <sip:anonymous@example.org>"_s << u"74951234567"_s;
    // A display name with letters falls back to the user part of the URI.
    QTest::newRow("letters") << u"\"Front desk\" <sip:1001@example.org>"_s << u"1001"_s;
    // A display name of only zeros is not taken as the number, so the user part 1001 is returned.
    QTest::newRow("zeros") << u"\"000\" <sip:1001@example.org>"_s << u"1001"_s;
    QTest::newRow("no display name") << u"sip:1001@example.org"_s << u"1001"_s;
}

void TestSipAddressUtils::remoteNumber()
{
    QFETCH(QString, address);
    QFETCH(QString, number);
    LinphoneAddress *parsed =
        linphone_factory_create_address(linphone_factory_get(), address.toUtf8().constData());
    QVERIFY(parsed);
    QCOMPARE(QString(CallManager::ExtractPhoneNumber(static_cast<const LinphoneAddress *>(parsed))), number);
    linphone_address_unref(parsed);
}

QTEST_GUILESS_MAIN(TestSipAddressUtils)
#include "tst_sipaddressutils.moc"
