/*
 * Checks the display texts that Formatter hands out through its sub-formatters: durations from
 * dateTime(), amounts from money(), price per period from tariff(), phone numbers from number()
 * and briefNumber(), and markup, place markers and elision from common(). Each data-driven slot
 * reads one row at a time from the table its _data slot fills. The single Formatter member serves
 * every slot, and the slots only read from it, so their order does not matter. Unknown enum values
 * must log a warning and return a null QString instead of any text.
 */
#include "formatter.h"

#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

// The display texts of durations, money, tariffs, numbers and highlighted
// spans, as the pages and list models get them.
class tst_Formatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seconds are a plain int so that negative and longer-than-a-day rows can be fed in; the
    // format column holds the enum as an int.
    void durations_data();
    void durations();
    void timeOfDayIgnoresTheDate();
    void unknownFormatsGiveNullText();
    void money_data();
    void money();
    void moneyFromVariant();
    void tariffs_data();
    void tariffs();
    void highlightEscapesEveryPart_data();
    void highlightEscapesEveryPart();
    void placeMarkers();
    void numbers_data();
    void numbers();
    void formatterOwnsOneOfEachKind();

private:
    // Shared by all slots; its sub-formatters are its children (see formatterOwnsOneOfEachKind),
    // so they live as long as the test object.
    Formatter m_formatter;
};

void tst_Formatters::durations_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");

    // FormatHFloating shows the hour field only from one hour up: 5 s is "00:05" but 3600 s is
    // "01:00:00". Hours keep counting past 24 instead of wrapping, so 25*3600+61 = 90061 s reads
    // "25:01:01".
    const int h = DateTimeFormatter::FormatHFloating;
    const int hm = DateTimeFormatter::FormatHMFloating;
    const int m = DateTimeFormatter::FormatMOnly;
    QTest::newRow("H: seconds") << 5 << h << QStringLiteral("00:05");
    QTest::newRow("H: under an hour") << 59 * 60 + 59 << h << QStringLiteral("59:59");
    QTest::newRow("H: one hour") << 3600 << h << QStringLiteral("01:00:00");
    QTest::newRow("H: past a day") << 25 * 3600 + 61 << h << QStringLiteral("25:01:01");
    QTest::newRow("H: exactly a day is not zero") << 86400 << h << QStringLiteral("24:00:00");
    // Negative input is clamped to zero instead of printing a minus sign.
    QTest::newRow("H: negative reads zero") << -5 << h << QStringLiteral("00:00");
    // FormatHMFloating gives seconds below a minute and whole minutes from then on, cutting off
    // the rest: 3959 s is 65.98 min and reads "65 min", and 172800 s reads "2880 min".
    QTest::newRow("HM: zero") << 0 << hm << QStringLiteral("0 sec");
    QTest::newRow("HM: 59 s") << 59 << hm << QStringLiteral("59 sec");
    QTest::newRow("HM: 1 min 59 s") << 119 << hm << QStringLiteral("1 min");
    QTest::newRow("HM: hours in minutes, no rounding")
        << 3600 + 5 * 60 + 59 << hm << QStringLiteral("65 min");
    QTest::newRow("HM: two days") << 2 * 86400 << hm << QStringLiteral("2880 min");
    // FormatMOnly folds the hours into the minutes: 3723 s is 62 min 3 s and reads "62:03".
    // Minutes get at least two digits and seconds exactly two.
    QTest::newRow("M: 5 s") << 5 << m << QStringLiteral("00:05");
    QTest::newRow("M: 9:59") << 599 << m << QStringLiteral("09:59");
    QTest::newRow("M: 10:05") << 605 << m << QStringLiteral("10:05");
    QTest::newRow("M: 1 h 2 min 3 s") << 3723 << m << QStringLiteral("62:03");
    QTest::newRow("M: 2 h") << 7200 << m << QStringLiteral("120:00");
    QTest::newRow("M: past a day") << 86400 + 1 << m << QStringLiteral("1440:01");
}

void tst_Formatters::durations()
{
    QFETCH(int, seconds);
    QFETCH(int, format);
    // The column holds the enum as an int, so it is cast back to the enum type before the call.
    const auto f = DateTimeFormatter::Format(format);
    // formatSeconds and the QTime overload must agree. QTime wraps at midnight, so 86400 s would
    // become 00:00 and -5 s would become 23:59:55; for those rows only formatSeconds is checked.
    QTEST(m_formatter.dateTime()->formatSeconds(seconds, f), "expected");
    // A time value of the same length gives the same text, within a day.
    if (seconds >= 0 && seconds < 86400)
        QTEST(m_formatter.dateTime()->format(QTime(0, 0).addSecs(seconds), f), "expected");
}

void tst_Formatters::timeOfDayIgnoresTheDate()
{
    // The time part 01:02:03 is 3723 s after midnight, so FormatMOnly gives "62:03" whatever the
    // date is. The pattern overload, by contrast, prints the date as well.
    const QDateTime moment(QDate(2026, 3, 1), QTime(1, 2, 3));
    QCOMPARE(m_formatter.dateTime()->format(moment, DateTimeFormatter::FormatMOnly), QStringLiteral("62:03"));
    QCOMPARE(m_formatter.dateTime()->format(moment, QStringLiteral("yyyy-MM-dd hh:mm")),
             QStringLiteral("2026-03-01 01:02"));
    QCOMPARE(m_formatter.dateTime()->format(QTime(13, 5), QStringLiteral("h:mm")), QStringLiteral("13:05"));
}

void tst_Formatters::unknownFormatsGiveNullText()
{
    // Each unknown-format call must log a warning that matches this pattern and must return a null
    // QString. ignoreMessage covers one message only, so it is armed again before every call, and
    // a message that never arrives fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown format 3")));
    QVERIFY(m_formatter.dateTime()->formatSeconds(10, DateTimeFormatter::Format(3)).isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown format 3")));
    QVERIFY(m_formatter.money()
                ->format(QStringLiteral("%1"), Money(1, Money::RUB), MoneyFormatter::Format(3))
                .isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown format 3")));
    QVERIFY(m_formatter.tariff()
                ->format(QStringLiteral("%1/%2"), Tariff(Money(1, Money::RUB), Tariff::PerMinute),
                         m_formatter.money(), TariffFormatter::Format(3))
                .isNull());
}

void tst_Formatters::money_data()
{
    QTest::addColumn<Money>("money");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("withSymbol");

    // Default always prints two decimals. Adaptive drops ".00" from whole amounts (100 gives
    // "100", 0 gives "0") but keeps any cents (100.01, 1234.50).
    const int def = MoneyFormatter::FormatDefault;
    const int adaptive = MoneyFormatter::FormatAdaptive;
    QTest::newRow("default, decimals") << Money(1234.5, Money::RUB) << def << "1234.50" << true;
    QTest::newRow("adaptive, decimals") << Money(1234.5, Money::RUB) << adaptive << "1234.50" << true;
    QTest::newRow("default, whole") << Money(100, Money::EUR) << def << "100.00" << true;
    QTest::newRow("adaptive, whole") << Money(100, Money::EUR) << adaptive << "100" << true;
    QTest::newRow("adaptive, a cent") << Money(100.01, Money::EUR) << adaptive << "100.01" << true;
    QTest::newRow("zero with currency is shown") << Money(0, Money::RUB) << def << "0.00" << true;
    QTest::newRow("zero with currency, adaptive") << Money(0, Money::RUB) << adaptive << "0" << true;
    // With Money::None no decimals are printed and currencySymbol is empty, so money() builds the
    // expected text "7 " with a trailing blank.
    QTest::newRow("no currency, no decimals") << Money(7.25, Money::None) << def << "7" << false;
    QTest::newRow("negative") << Money(-12.5, Money::RUB) << def << "-12.50" << true;
    // 5e9 is above the 32-bit int range and must still print as plain digits with no exponent.
    QTest::newRow("large whole amount") << Money(5e9, Money::RUB) << adaptive << "5000000000" << true;
}

void tst_Formatters::money()
{
    QFETCH(Money, money);
    QFETCH(int, format);
    QFETCH(QString, digits);
    QFETCH(bool, withSymbol);
    // The expected text is built from currencySymbol instead of being written out in the rows.
    // withSymbol checks that the symbol is empty exactly for Money::None.
    const QString symbol = Money::currencySymbol(money.currency);
    QCOMPARE(symbol.isEmpty(), !withSymbol);
    const QString expected = digits + QLatin1Char(' ') + symbol;
    // The marker %1 becomes "digits symbol"; the second compare checks that the text around the
    // marker is kept.
    QCOMPARE(m_formatter.money()->format(QStringLiteral("%1"), money, MoneyFormatter::Format(format)),
             expected);
    QCOMPARE(
        m_formatter.money()->format(QStringLiteral("Balance: %1."), money, MoneyFormatter::Format(format)),
        QStringLiteral("Balance: %1.").arg(expected));
}

void tst_Formatters::moneyFromVariant()
{
    // A default-constructed Money gives null text in both formats.
    QVERIFY(m_formatter.money()->format(QStringLiteral("%1"), Money()).isNull());
    QVERIFY(
        m_formatter.money()->format(QStringLiteral("%1"), Money(), MoneyFormatter::FormatAdaptive).isNull());
    // The QVariant overload unwraps a held Money and must match the direct call. A variant that
    // cannot become Money logs "Failed to convert" and gives null text.
    const QVariant held = QVariant::fromValue(Money(3, Money::RUB));
    QCOMPARE(m_formatter.money()->format(QStringLiteral("%1"), held),
             m_formatter.money()->format(QStringLiteral("%1"), Money(3, Money::RUB)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to convert")));
    QVERIFY(m_formatter.money()->format(QStringLiteral("%1"), QVariant(QStringLiteral("ten"))).isNull());
}

void tst_Formatters::tariffs_data()
{
    QTest::addColumn<Tariff>("tariff");
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("warns");

    // A per-minute tariff reads "price/min"; any other type logs a warning and puts "-" in place
    // of the period.
    QTest::newRow("per minute") << Tariff(Money(1.5, Money::RUB), Tariff::PerMinute) << "min" << false;
    QTest::newRow("other type") << Tariff(Money(2, Money::RUB), Tariff::Limited) << "-" << true;
}

void tst_Formatters::tariffs()
{
    QFETCH(Tariff, tariff);
    QFETCH(QString, period);
    QFETCH(bool, warns);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown type 2")));
    // The price part is whatever money() gives for the tariff's amount in the default format, so
    // only the joining and the period are under test.
    const QString price = m_formatter.money()->format(QStringLiteral("%1"), tariff.money);
    QCOMPARE(m_formatter.tariff()->format(QStringLiteral("%1/%2"), tariff, m_formatter.money()),
             price + QLatin1Char('/') + period);
    // A default Tariff gives null text even with a valid money formatter.
    QVERIFY(m_formatter.tariff()->format(QStringLiteral("%1/%2"), Tariff(), m_formatter.money()).isNull());
}

void tst_Formatters::highlightEscapesEveryPart_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    // The opening tag carries the colour's name, "#ffcc00", for the QColor that
    // highlightEscapesEveryPart passes in.
    const QString open = QStringLiteral("<span style='background-color:\"#ffcc00\"'>");
    const QString close = QStringLiteral("</span>");
    // Start and length count characters of the raw source: 5 and 3 over "Ivan Petrov" pick "Pet".
    QTest::newRow("middle") << "Ivan Petrov" << 5 << 3
                            << QStringLiteral("Ivan ") + open + QStringLiteral("Pet") + close
            + QStringLiteral("rov");
    QTest::newRow("whole text") << "Anna" << 0 << 4 << open + QStringLiteral("Anna") + close;
    // The text is split at raw positions before escaping. Start 3 and length 3 over "<b>Bob</b> &
    // co" pick "Bob", and the tags and '&' on both sides come out as entities.
    QTest::newRow("markup in the name shows as typed") << "<b>Bob</b> & co" << 3 << 3
                                                       << QStringLiteral("&lt;b&gt;") + open
            + QStringLiteral("Bob") + close + QStringLiteral("&lt;/b&gt; &amp; co");
    QTest::newRow("markup in the span")
        << "a<i>b" << 1 << 3
        << QStringLiteral("a") + open + QStringLiteral("&lt;i&gt;") + close + QStringLiteral("b");
    // A span running past the end is cut at the end: start 3 and length 10 over five characters
    // highlight "45".
    QTest::newRow("span past the end is clipped")
        << "12345" << 3 << 10 << QStringLiteral("123") + open + QStringLiteral("45") + close;
    // A negative start gives an empty span at the front followed by the whole text; no characters
    // are dropped.
    QTest::newRow("negative start") << "12345" << -2 << 2 << open + close + QStringLiteral("12345");
}

void tst_Formatters::highlightEscapesEveryPart()
{
    QFETCH(QString, source);
    QFETCH(int, start);
    QFETCH(int, length);
    QTEST(m_formatter.common()->highlight(source, start, length, QColor(QStringLiteral("#ffcc00"))),
          "expected");
}

void tst_Formatters::placeMarkers()
{
    // Every occurrence of a marker is filled, and markers may appear in any order: "%2 of %1" with
    // "10" and "3" gives "3 of 10".
    QCOMPARE(m_formatter.common()->format(QStringLiteral("Call %1 now, %1"), QStringLiteral("Anna")),
             QStringLiteral("Call Anna now, Anna"));
    QCOMPARE(
        m_formatter.common()->format(QStringLiteral("%2 of %1"), QStringLiteral("10"), QStringLiteral("3")),
        QStringLiteral("3 of 10"));
    // Values that look like markers are not filled again.
    QCOMPARE(
        m_formatter.common()->format(QStringLiteral("%1 and %2"), QStringLiteral("%2"), QStringLiteral("x")),
        QStringLiteral("%2 and x"));
    // 200 'w' characters in the default font cannot fit a width of 80. The text must come back
    // shorter and end with U+2026, the ellipsis character.
    const QString elided = m_formatter.common()->elideText(QString(200, QLatin1Char('w')), QFont(), 80);
    QVERIFY(elided.size() < 200);
    QVERIFY(elided.endsWith(QChar(0x2026)));
}

void tst_Formatters::numbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("brief");

    // The brief form keeps the digits and a leading '+' and drops blanks, brackets and dashes.
    QTest::newRow("punctuation") << "+7 (495) 123-45-67"
                                 << "+74951234567";
    // Everything from the comma on is cut: "8 800 100-20-30,123#" becomes "88001002030".
    QTest::newRow("DTMF tail dropped") << "8 800 100-20-30,123#"
                                       << "88001002030";
    // '*' and '#' are kept when they belong to the number itself.
    QTest::newRow("keys kept") << "*100#"
                               << "*100#";
    // Text with no digits gives an empty brief form.
    QTest::newRow("words") << "call me"
                           << "";
}

void tst_Formatters::numbers()
{
    QFETCH(QString, number);
    QTEST(m_formatter.briefNumber()->format(number), "brief");
    // number() is the display form. Only its tail is checked, because the rest of its layout is
    // not pinned here.
    const QString visible = m_formatter.number()->format(number);
    // The display form keeps the DTMF tail where there is one.
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    if (comma >= 0)
        QVERIFY2(visible.endsWith(number.mid(comma)), qPrintable(visible));
}

void tst_Formatters::formatterOwnsOneOfEachKind()
{
    // Each of the six sub-formatters must be non-null and parented to m_formatter. The "money"
    // property seen by QML must hand out the same object as money().
    const QList<QObject *> kinds {m_formatter.common(), m_formatter.dateTime(), m_formatter.money(),
                                  m_formatter.tariff(), m_formatter.number(),   m_formatter.briefNumber()};
    for (QObject *kind : kinds) {
        QVERIFY(kind);
        QCOMPARE(kind->parent(), &m_formatter);
    }
    QCOMPARE(m_formatter.property("money").value<MoneyFormatter *>(), m_formatter.money());
}

QTEST_MAIN(tst_Formatters)
#include "tst_formatters.moc"
