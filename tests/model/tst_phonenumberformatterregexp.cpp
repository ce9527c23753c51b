/*
 * Tests PhoneNumberFormatterRegexp, which parses a typed number in its constructor into public
 * fields: the cleaned text, the text shown to the user, the text to dial, a class label, the
 * subscriber part and the DTMF tail after the first comma. Table rows cover help numbers, local
 * and extension numbers, Russian writings, the operator's range, trunk 0 and international numbers
 * in each zone. Static helpers are tested on their own: country label lookup, digit grouping in
 * two styles and cleaning. The last cases check that the converters agree with the parser and that
 * parsing from several threads at once gives the same results as on one thread.
 */
#include "phonenumberconverters.h"
#include "phonenumberformatterregexp.h"

#include <QTest>

#include <thread>
#include <vector>

class TestPhoneNumberFormatterRegexp : public QObject
{
    Q_OBJECT

private slots:
    void classifiesAndFormats_data();
    void classifiesAndFormats();
    void countryLabels_data();
    void countryLabels();
    void digitGroups_data();
    void digitGroups();
    void cleaningKeepsDialableCharacters();
    void convertersUseTheParser();
    void sharedPatternsServeSeveralThreads();
};

void TestPhoneNumberFormatterRegexp::classifiesAndFormats_data()
{
    // Each row gives the input text, then the expected visibleNumber, dialNumber, numberClass,
    // subscriberNumber and dtmf().
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("dial");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("subscriber");
    QTest::addColumn<QString>("dtmf");

    // Help numbers, and short heads kept as typed.
    QTest::newRow("help 112") << "112"
                              << "112"
                              << "112"
                              << "HELP"
                              << ""
                              << "";
    // 01 is a help number as well; only the digits count, so 1-1-2 is shown without dashes.
    QTest::newRow("help 01") << "01"
                             << "01"
                             << "01"
                             << "HELP"
                             << ""
                             << "";
    QTest::newRow("help with separators") << "1-1-2"
                                          << "112"
                                          << "112"
                                          << "HELP"
                                          << ""
                                          << "";
    // A leading plus turns off the help-number reading, and the label -- means no class.
    QTest::newRow("+112 is no help number") << "+112"
                                            << "+112"
                                            << "+112"
                                            << "--"
                                            << ""
                                            << "";
    // Four digits stay as typed; a comma tail is shown but left out of dialNumber and returned
    // without its comma by dtmf().
    QTest::newRow("extension") << "1234"
                               << "1234"
                               << "1234"
                               << "--"
                               << ""
                               << "";
    QTest::newRow("extension with tail") << "1234,5"
                                         << "1234,5"
                                         << "1234"
                                         << "--"
                                         << ""
                                         << "5";
    // Text without digits falls through unchanged, empty text included.
    QTest::newRow("letters kept in fallback") << "alice"
                                              << "alice"
                                              << "alice"
                                              << "--"
                                              << ""
                                              << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "--"
                           << ""
                           << "";

    // Russian numbers.
    QTest::newRow("RU 7") << "7 916 123 45 67"
                          << "+7 (916) 123-45-67"
                          << "+79161234567"
                          << "RU"
                          << "9161234567"
                          << "";
    // The dial form keeps a written 8 and turns 7, +7 and 007 into +7; the visible form keeps 8
    // and 007 but shows +7 for the others, and the subscriber part is the ten digits after the
    // prefix.
    QTest::newRow("RU 8") << "8 916 123 45 67"
                          << "8 (916) 123-45-67"
                          << "89161234567"
                          << "RU"
                          << "9161234567"
                          << "";
    QTest::newRow("RU +7") << "+7 916 123 45 67"
                           << "+7 (916) 123-45-67"
                           << "+79161234567"
                           << "RU"
                           << "9161234567"
                           << "";
    QTest::newRow("RU 007") << "00 7 916 123 45 67"
                            << "007 (916) 123-45-67"
                            << "+79161234567"
                            << "RU"
                            << "9161234567"
                            << "";
    // Letters before the number are dropped from both forms.
    QTest::newRow("RU with letters") << "tel: 8 (495) 123-45-67"
                                     << "8 (495) 123-45-67"
                                     << "84951234567"
                                     << "RU"
                                     << "4951234567"
                                     << "";
    QTest::newRow("RU with tail") << "7 916 123 45 67,123"
                                  << "+7 (916) 123-45-67,123"
                                  << "+79161234567"
                                  << "RU"
                                  << "9161234567"
                                  << "123";
    // Only the first comma splits: dtmf() drops that comma and keeps the later ones, so ,1,2 gives
    // 1,2.
    QTest::newRow("tail split at the first comma") << "8 495 123 45 67,1,2"
                                                   << "8 (495) 123-45-67,1,2"
                                                   << "84951234567"
                                                   << "RU"
                                                   << "4951234567"
                                                   << "1,2";
    // These two heads after +7 get their own label and no subscriber part.
    QTest::newRow("Abkhazia 940") << "+7 940 123 45 67"
                                  << "+7 (940) 123-45-67"
                                  << "+79401234567"
                                  << "Abkhazia"
                                  << ""
                                  << "";
    QTest::newRow("Abkhazia 840") << "+7 840 123 45 67"
                                  << "+7 (840) 123-45-67"
                                  << "+78401234567"
                                  << "Abkhazia"
                                  << ""
                                  << "";

    // The operator's own range.
    QTest::newRow("range +88314") << "+88314 055 123 45 67"
                                  << "+88314 (055) 123-45-67"
                                  << "883140551234567"
                                  << "tarvelin"
                                  << "0551234567"
                                  << "";
    // Range numbers dial without a plus, fifteen digits from the prefix on, whether or not a plus
    // was typed, and the subscriber part is what follows the prefix.
    QTest::newRow("range 88314") << "88314 055 123 45 67"
                                 << "88314 (055) 123-45-67"
                                 << "883140551234567"
                                 << "tarvelin"
                                 << "0551234567"
                                 << "";

    // National number with trunk 0.
    QTest::newRow("trunk 0") << "0 301 23 45 67"
                             << "0(301) 23-45-67"
                             << "0301234567"
                             << "--"
                             << ""
                             << "";

    // International, one row per zone of the country table.
    QTest::newRow("zone 1 US") << "+1 212 555 12 34"
                               << "+1 (212) 555-12-34"
                               << "+12125551234"
                               << "US"
                               << ""
                               << "";
    // Within zone 1 the digits after the code pick the country, so this number is labelled CA
    // rather than US.
    QTest::newRow("zone 1 CA") << "+1 416 555 12 34"
                               << "+1 (416) 555-12-34"
                               << "+14165551234"
                               << "CA"
                               << ""
                               << "";
    // The rest after the code is grouped as ituPostfixFormat does, e.g. 12345678 shows as (123)
    // 456-78.
    QTest::newRow("zone 2 EG") << "+20 123 456 78"
                               << "+20 (123) 456-78"
                               << "+2012345678"
                               << "EG"
                               << ""
                               << "";
    QTest::newRow("zone 3 FR") << "+33 123 456 789"
                               << "+33 (123) 45-67-89"
                               << "+33123456789"
                               << "FR"
                               << ""
                               << "";
    // Without a plus, a long enough number whose head is a country code is read as international
    // and gets a plus; a 00 head stays in the visible form but becomes + in the dial form.
    QTest::newRow("zone 4 DE unprefixed") << "49 301 234 56"
                                          << "+49 (301) 234-56"
                                          << "+4930123456"
                                          << "DE"
                                          << ""
                                          << "";
    QTest::newRow("zone 4 CZ 00") << "00420 123 456 789"
                                  << "00420 (123) 45-67-89"
                                  << "+420123456789"
                                  << "CZ"
                                  << ""
                                  << "";
    // Typed spaces are ignored: the rest 1123456789 is regrouped as (112) 345-67-89.
    QTest::newRow("zone 5 BR") << "+55 11 2345 6789"
                               << "+55 (112) 345-67-89"
                               << "+551123456789"
                               << "BR"
                               << ""
                               << "";
    QTest::newRow("zone 6 AU") << "+61 2 1234 5678"
                               << "+61 (212) 34-56-78"
                               << "+61212345678"
                               << "AU"
                               << ""
                               << "";
    // A 7xx head after +7 is labelled RU with a subscriber part, although countryCodeByNumber
    // alone gives KZ for 77.
    QTest::newRow("zone 7 +7 7xx is read as RU") << "+7 701 123 45 67"
                                                 << "+7 (701) 123-45-67"
                                                 << "+77011234567"
                                                 << "RU"
                                                 << "7011234567"
                                                 << "";
    QTest::newRow("zone 8 JP") << "+81 3 1234 5678"
                               << "+81 (312) 34-56-78"
                               << "+81312345678"
                               << "JP"
                               << ""
                               << "";
    QTest::newRow("zone 8 CN 00") << "0086 10 1234 5678"
                                  << "0086 (101) 234-56-78"
                                  << "+861012345678"
                                  << "CN"
                                  << ""
                                  << "";
    // A three-digit code is taken whole before the remaining digits are grouped.
    QTest::newRow("zone 8 HK") << "+852 2123 4567"
                               << "+852 (212) 345-67"
                               << "+85221234567"
                               << "HK"
                               << ""
                               << "";
    QTest::newRow("zone 9 TR") << "+90 212 345 67 89"
                               << "+90 (212) 345-67-89"
                               << "+902123456789"
                               << "TR"
                               << ""
                               << "";
    // An unassigned code is still formatted as international but labelled --.
    QTest::newRow("unassigned code") << "+28 123 456 78"
                                     << "+28 (123) 456-78"
                                     << "+2812345678"
                                     << "--"
                                     << ""
                                     << "";

    // Short unprefixed numbers are local numbers: no country code is added.
    QTest::newRow("local 5 digits") << "20123"
                                    << "20123"
                                    << "20123"
                                    << "--"
                                    << ""
                                    << "";
    // Local numbers stay exactly as typed, dashes included, even when they start with 7 like the
    // RU prefix.
    QTest::newRow("local 7 digits") << "123-45-67"
                                    << "123-45-67"
                                    << "123-45-67"
                                    << "--"
                                    << ""
                                    << "";
    QTest::newRow("local 7 digits after 7") << "712-34-56"
                                            << "712-34-56"
                                            << "712-34-56"
                                            << "--"
                                            << ""
                                            << "";
    // With a plus even five digits are read as code 20 followed by the rest 123.
    QTest::newRow("prefixed short stays international") << "+20123"
                                                        << "+20 (123)"
                                                        << "+20123"
                                                        << "EG"
                                                        << ""
                                                        << "";
}

void TestPhoneNumberFormatterRegexp::classifiesAndFormats()
{
    QFETCH(QString, text);
    QFETCH(QString, visible);
    QFETCH(QString, dial);
    QFETCH(QString, label);
    QFETCH(QString, subscriber);
    QFETCH(QString, dtmf);

    // All results come from the constructor, and sourceText must keep the input untouched.
    const PhoneNumberFormatterRegexp parsed(text);
    QCOMPARE(parsed.visibleNumber, visible);
    QCOMPARE(parsed.dialNumber, dial);
    QCOMPARE(parsed.numberClass, label);
    QCOMPARE(parsed.subscriberNumber, subscriber);
    QCOMPARE(parsed.dtmf(), dtmf);
    QCOMPARE(parsed.sourceText, text);
}

void TestPhoneNumberFormatterRegexp::countryLabels_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");

    // Fewer than two characters, a leading non-digit and zone 0 all give the label --.
    QTest::newRow("one character") << "7"
                                   << "--";
    QTest::newRow("empty") << ""
                           << "--";
    // In zone 1 unlisted or malformed heads fall back to US.
    QTest::newRow("zone 1 unlisted") << "1000"
                                     << "US";
    QTest::newRow("zone 1 malformed") << "1x"
                                      << "US";
    QTest::newRow("zone 1 CA") << "1905"
                               << "CA";
    QTest::newRow("zone 1 JM") << "1876"
                               << "JM";
    QTest::newRow("zone 2") << "27"
                            << "ZA";
    // In the other zones an unlisted head gives --.
    QTest::newRow("zone 2 unassigned") << "210"
                                       << "--";
    QTest::newRow("zone 3 EU") << "388"
                               << "EU";
    QTest::newRow("zone 4") << "423"
                            << "LI";
    QTest::newRow("zone 5") << "599"
                            << "BQ";
    QTest::newRow("zone 6 unassigned 671") << "671"
                                           << "--";
    QTest::newRow("zone 7 KZ") << "77"
                               << "KZ";
    // This longer head gets its own label, distinct from the one for 77.
    QTest::newRow("zone 7 Abkhazia") << "7940"
                                     << "Abkhazia";
    QTest::newRow("zone 8 satellite") << "881"
                                      << "XG";
    QTest::newRow("zone 9") << "998"
                            << "UZ";
    QTest::newRow("zone 0") << "01"
                            << "--";
    QTest::newRow("not a digit") << "+7"
                                 << "--";
}

void TestPhoneNumberFormatterRegexp::countryLabels()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QCOMPARE(PhoneNumberFormatterRegexp::countryCodeByNumber(code), label);
}

void TestPhoneNumberFormatterRegexp::digitGroups_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("grouped");

    // Russian grouping adds a leading space and groups as (3) 3-2-2, stopping early for five
    // digits as in (123) 45; eleven digits come back unchanged.
    QTest::newRow("rus 10") << true << "4951234567"
                            << " (495) 123-45-67";
    QTest::newRow("rus 5") << true << "12345"
                           << " (123) 45";
    QTest::newRow("rus 11 unchanged") << true << "12345678901"
                                      << "12345678901";
    QTest::newRow("rus empty") << true << ""
                               << "";
    // The ITU style has no leading space and puts a three-digit area group first, then 3 or 2
    // digit groups: nine digits give (301) 23-45-67, twelve give (123) 456-78-90-12.
    QTest::newRow("itu 10") << false << "4951234567"
                            << "(495) 123-45-67";
    QTest::newRow("itu 9") << false << "301234567"
                           << "(301) 23-45-67";
    QTest::newRow("itu 12") << false << "123456789012"
                            << "(123) 456-78-90-12";
    // Lengths outside the handled range and any non-digit leave the text unchanged.
    QTest::newRow("itu 13 unchanged") << false << "1234567890123"
                                      << "1234567890123";
    QTest::newRow("itu 2 unchanged") << false << "12"
                                     << "12";
    QTest::newRow("itu non-digit unchanged") << false << "12#45"
                                             << "12#45";
}

void TestPhoneNumberFormatterRegexp::digitGroups()
{
    QFETCH(bool, russian);
    QFETCH(QString, digits);
    QFETCH(QString, grouped);
    QCOMPARE(russian ? PhoneNumberFormatterRegexp::rusPostfixFormat(digits)
                     : PhoneNumberFormatterRegexp::ituPostfixFormat(digits),
             grouped);
}

void TestPhoneNumberFormatterRegexp::cleaningKeepsDialableCharacters()
{
    // Cleaning keeps ASCII digits, +, * and # and drops spaces, brackets, dashes, letters and the
    // non-ASCII digit at the end.
    QCOMPARE(PhoneNumberFormatterRegexp::cleanNumber(QStringLiteral("+7 (916) a*1#-٣")),
             QStringLiteral("+7916*1#"));
    const PhoneNumberFormatterRegexp parsed(QStringLiteral("8 (495) 123-45-67,12"));
    // cleanedNumber holds the dialable part, while dtmfTail keeps the comma that dtmf() strips.
    QCOMPARE(parsed.cleanedNumber, QStringLiteral("84951234567"));
    QCOMPARE(parsed.dtmfTail, QStringLiteral(",12"));
}

void TestPhoneNumberFormatterRegexp::convertersUseTheParser()
{
    const QString number = QStringLiteral("8 (495) 123-45-67,12");
    // The brief form matches the dial form without the tail, and the visible form keeps the tail.
    QCOMPARE(QString(PhoneNumberConverters::ToBriefFormat(number)), QStringLiteral("84951234567"));
    QCOMPARE(QString(PhoneNumberConverters::ToVisibleFormat(number)), QStringLiteral("8 (495) 123-45-67,12"));
}

void TestPhoneNumberFormatterRegexp::sharedPatternsServeSeveralThreads()
{
    // The first use of the patterns races between the threads on purpose.
    const QStringList texts = {QStringLiteral("8 916 123 45 67,1"), QStringLiteral("+88314 055 123 45 67"),
                               QStringLiteral("+1 416 555 12 34"), QStringLiteral("0 301 23 45 67"),
                               QStringLiteral("112")};
    // Each thread parses every text 500 times; only round 0 is recorded, the other rounds keep the
    // threads overlapping on the shared patterns.
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<QStringList> results(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        // Each thread writes only its own results entry, so no lock is needed; the vector is sized
        // before any thread starts, so the references stay valid.
        threads.emplace_back([&texts, &result = results[thread]] {
            for (int round = 0; round < kRounds; ++round) {
                for (const QString &text : texts) {
                    const PhoneNumberFormatterRegexp parsed(text);
                    if (round == 0)
                        result.append(parsed.visibleNumber + u'|' + parsed.dialNumber + u'|'
                                      + parsed.numberClass);
                }
            }
        });
    }
    // Joining before reading the results orders every write before the comparison.
    for (std::thread &thread : threads)
        thread.join();

    // The expected values come from a single-threaded parse after all threads are done.
    QStringList expected;
    for (const QString &text : texts) {
        const PhoneNumberFormatterRegexp parsed(text);
        expected.append(parsed.visibleNumber + u'|' + parsed.dialNumber + u'|' + parsed.numberClass);
    }
    for (const QStringList &result : results)
        QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestPhoneNumberFormatterRegexp)
#include "tst_phonenumberformatterregexp.moc"
