/*
 * Tests the phone number comparison rules and PhoneNumberString, the key type built on them.
 * compare returns a code that the rows read as 0 for the same number, 1 and 2 for the two orders,
 * and 3 where no rule decides; the two prefix rules are checked against regular expressions over
 * every pair of edge samples. PhoneNumberString is then checked for equality from both sides, for
 * being a strict weak ordering over a mix of numbers and names, and for merging several writings
 * of one number as a QMap key.
 */
#include "numbercomparatoralgorithms.h"
#include "phonenumberstring.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The rules as regular expressions: the hand-written matchers must agree.
int referenceRule(const QRegularExpression &pattern, const QString &a, const QString &b, bool samePrefix)
{
    // Both texts must match the whole pattern; capture 1 is the prefix and capture 2 the rest, and
    // only the zel rule also needs equal prefixes.
    const QRegularExpressionMatch matchA = pattern.match(a);
    const QRegularExpressionMatch matchB = pattern.match(b);
    if (!matchA.hasMatch() || !matchB.hasMatch())
        return NumberComparatorAlgorithms::Undecided;
    if (samePrefix && matchA.captured(1) != matchB.captured(1))
        return NumberComparatorAlgorithms::Undecided;
    // Rests compare as text: equal gives 0, a smaller rest of a gives 1, a larger one 2, e.g.
    // rests 9161234567 and 9261234567 give 1.
    return matchA.captured(2) == matchB.captured(2) ? 0 : (matchA.captured(2) < matchB.captured(2) ? 1 : 2);
}

} // namespace

class TestNumberComparatorAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void compareCodes_data();
    void compareCodes();
    void rulesMatchTheirPatterns();
    void phoneNumberStringEquality_data();
    void phoneNumberStringEquality();
    void orderingIsStrictWeak();
    void mapKeyedByNumberMergesWritingsOfOneNumber();
};

void TestNumberComparatorAlgorithms::compareCodes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("code");

    // Separators are ignored, so 8 and 7 writings of one number compare as 0.
    QTest::newRow("8 and 7 writings") << "8 (916) 123-45-67"
                                      << "7 916 123 45 67" << 0;
    // Digits 0079161234567 give prefix 00 and rest 79161234567, while 89161234567 gives rest
    // 9161234567; the rests differ and 7 sorts before 9, so the code is 1.
    QTest::newRow("00 7 against 8") << "00 7 916 123 45 67"
                                    << "8 916 123 45 67" << 1;
    QTest::newRow("0 and 8 prefixes") << "0 916 123 45 67"
                                      << "8 916 123 45 67" << 0;
    // The range prefix allows up to two leading zeros, so both sides reduce to the rest 0551234567
    // and compare as 0.
    QTest::newRow("range with 00") << "88314 055 123 45 67"
                                   << "00 88314 055 123 45 67" << 0;
    QTest::newRow("range rests differ") << "88314 055 123 45 67"
                                        << "88314 055 123 45 68" << 1;
    // Differing range prefixes leave the pair undecided, code 3.
    QTest::newRow("different ranges") << "88314 055 123 45 67"
                                      << "996611 055 123 45 67" << 3;
    // A short number that ends a longer one matches it, in either order; the long-suffix row below
    // shows the same shape with eight digits is not decided.
    QTest::newRow("short suffix") << "12345"
                                  << "912345" << 0;
    QTest::newRow("short suffix reversed") << "99 123 45"
                                           << "12345" << 0;
    // Under five digits the suffix match does not apply and plain text order decides, 1234 before
    // 91234.
    QTest::newRow("under 5 digits: text order") << "1234"
                                                << "91234" << 1;
    QTest::newRow("under 5 digits: greater") << "91234"
                                             << "1234" << 2;
    QTest::newRow("long suffix is no match") << "12 345 678"
                                             << "912 345 678" << 3;
    QTest::newRow("separators only differ") << "(495) 12-34"
                                            << "495 1234" << 0;
    // Texts without digits and two empty texts are not decided, while an empty text against digits
    // sorts first.
    QTest::newRow("no digits on either side") << "alice"
                                              << "anonymous" << 3;
    QTest::newRow("both empty") << ""
                                << "" << 3;
    QTest::newRow("digits against none") << ""
                                         << "123" << 1;
    QTest::newRow("rus rests ordered") << "8 916 123 45 67"
                                       << "8 926 123 45 67" << 1;
    QTest::newRow("rus rests greater") << "8 926 123 45 67"
                                       << "7 916 123 45 67" << 2;
}

void TestNumberComparatorAlgorithms::compareCodes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, code);
    // a must come back unchanged after compare.
    const QString aBefore = a;
    QCOMPARE(NumberComparatorAlgorithms::compare(a, b), code);
    QCOMPARE(a, aBefore);
}

void TestNumberComparatorAlgorithms::rulesMatchTheirPatterns()
{
    // Both patterns are anchored so the whole digit string must match; zel allows zero to two
    // leading zeros before one of two range prefixes, rus takes one or two zeros, 8 or 7 as its
    // prefix.
    const QRegularExpression zel(
        QRegularExpression::anchoredPattern(QStringLiteral("^0{0,2}(88314|996611)(\\d+)$")));
    const QRegularExpression rus(QRegularExpression::anchoredPattern(QStringLiteral("^(0{1,2}|8|7)(\\d+)$")));
    // The samples sit on the edges of both patterns: zero runs of every length up to three, bare
    // prefixes with no rest, prefixes followed by other digits, and letters inside digits.
    const QStringList samples = {
        QString(),
        QStringLiteral("0"),
        QStringLiteral("00"),
        QStringLiteral("000"),
        QStringLiteral("07"),
        QStringLiteral("007"),
        QStringLiteral("0007"),
        QStringLiteral("7"),
        QStringLiteral("78"),
        QStringLiteral("8"),
        QStringLiteral("88314"),
        QStringLiteral("883141"),
        QStringLiteral("0883141"),
        QStringLiteral("00883141"),
        QStringLiteral("000883141"),
        QStringLiteral("9966111"),
        QStringLiteral("09966111"),
        QStringLiteral("88315"),
        QStringLiteral("79161234567"),
        QStringLiteral("89161234567"),
        QStringLiteral("0079161234567"),
        QStringLiteral("12345"),
        QStringLiteral("7a1"),
        QStringLiteral("00883a1"),
    };
    // Every ordered pair is tried, so asymmetric results show up; where names the pair in a
    // failure message.
    for (const QString &a : samples) {
        for (const QString &b : samples) {
            const QByteArray where = (a + u'|' + b).toUtf8();
            // zelCheck needs equal range prefixes, while rusCheck ignores which prefix each side
            // used.
            QVERIFY2(NumberComparatorAlgorithms::zelCheck(a, b) == referenceRule(zel, a, b, true),
                     where.constData());
            QVERIFY2(NumberComparatorAlgorithms::rusCheck(a, b) == referenceRule(rus, a, b, false),
                     where.constData());
        }
    }
}

void TestNumberComparatorAlgorithms::phoneNumberStringEquality_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");

    // Equality with a plain string is checked from both sides and through !=, so the operators
    // must agree.
    QTest::newRow("+7 and 8") << "+79161234567"
                              << "89161234567" << true;
    QTest::newRow("leading plus dropped") << "1234"
                                          << "+1234" << true;
    QTest::newRow("separators") << "+7 (916) 123-45-67"
                                << "+7 916 1234567" << true;
    QTest::newRow("names differ") << "alice"
                                  << "anonymous" << false;
    // Texts without digits are equal only when identical, and two empty texts are equal.
    QTest::newRow("name against empty") << "alice"
                                        << "" << false;
    QTest::newRow("same name") << "alice"
                               << "alice" << true;
    QTest::newRow("both empty") << ""
                                << "" << true;
    // An undecided pair compares as unequal.
    QTest::newRow("undecided numbers") << "12 345 678"
                                       << "912 345 678" << false;
    QTest::newRow("suffix match") << "12345"
                                  << "99 123 45" << true;
}

void TestNumberComparatorAlgorithms::phoneNumberStringEquality()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(PhoneNumberString(a) == b, equal);
    QCOMPARE(PhoneNumberString(b) == a, equal);
    QCOMPARE(PhoneNumberString(a) != b, !equal);
}

void TestNumberComparatorAlgorithms::orderingIsStrictWeak()
{
    // The mix holds several writings of one number, names, empty text, bare symbols and undecided
    // pairs, which are the likeliest to break the ordering.
    const QStringList texts = {
        QStringLiteral("+79161234567"),
        QStringLiteral("89161234567"),
        QStringLiteral("0079161234567"),
        QStringLiteral("0 916 123 45 67"),
        QStringLiteral("12345"),
        QStringLiteral("99 123 45"),
        QStringLiteral("88 123 45"),
        QStringLiteral("1234"),
        QStringLiteral("+1234"),
        QStringLiteral("alice"),
        QStringLiteral("anonymous"),
        QString(),
        QStringLiteral("+"),
        QStringLiteral("88314 055 123 45 67"),
        QStringLiteral("0088314 055 123 45 67"),
        QStringLiteral("996611 055 123 45 67"),
        QStringLiteral("12 345 678"),
        QStringLiteral("912 345 678"),
        QStringLiteral("7"),
        QStringLiteral("07"),
        QStringLiteral("77"),
        QStringLiteral("#"),
    };
    QList<PhoneNumberString> numbers(texts.cbegin(), texts.cend());
    for (const PhoneNumberString &a : numbers) {
        // No value may be less than itself.
        QVERIFY2(!(a < a), qPrintable(a));
        for (const PhoneNumberString &b : numbers) {
            // Values that are neither less nor greater must be equal under ==, so a QMap treats
            // them as one key.
            const bool equivalentAB = !(a < b) && !(b < a);
            // Equivalent keys denote one number.
            if (equivalentAB)
                QVERIFY2(a == b, qPrintable(a + u'|' + b));
            for (const PhoneNumberString &c : numbers) {
                // Less-than must be transitive.
                if (a < b && b < c)
                    QVERIFY2(a < c, qPrintable(a + u'|' + b + u'|' + c));
                const bool equivalentBC = !(b < c) && !(c < b);
                if (equivalentAB && equivalentBC)
                    QVERIFY2(!(a < c) && !(c < a), qPrintable(a + u'|' + b + u'|' + c));
            }
        }
    }
    // A sort with a broken ordering trips std::is_sorted's own check.
    std::sort(numbers.begin(), numbers.end());
    QVERIFY(std::is_sorted(numbers.cbegin(), numbers.cend()));
}

void TestNumberComparatorAlgorithms::mapKeyedByNumberMergesWritingsOfOneNumber()
{
    // Six writings collapse into four keys: three writings of one number, two names and the empty
    // text.
    QMap<PhoneNumberString, int> calls;
    for (const char *text :
         {"+7 916 123-45-67", "8 (916) 1234567", "7 916 123 45 67", "alice", "anonymous", ""})
        calls[PhoneNumberString(QString::fromLatin1(text))] += 1;
    QCOMPARE(calls.size(), 4);
    // A fourth writing of the number finds the merged entry with its count of 3.
    QCOMPARE(calls.value(PhoneNumberString(QStringLiteral("79161234567"))), 3);
    QCOMPARE(calls.value(PhoneNumberString(QStringLiteral("alice"))), 1);
    QCOMPARE(calls.value(PhoneNumberString(QStringLiteral("anonymous"))), 1);
    // canonicalForm turns the national 8 writing into the 7 form with separators removed.
    QCOMPARE(PhoneNumberString::canonicalForm(QStringLiteral("8 916 123 45 67")),
             QStringLiteral("79161234567"));
}

QTEST_GUILESS_MAIN(TestNumberComparatorAlgorithms)
#include "tst_numbercomparatoralgorithms.moc"
