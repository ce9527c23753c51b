// The typed-in masks of passport numbers, dates and date ranges: what each
// keystroke or paste becomes, where the cursor ends up, and whether the text
// field keeps it.
#include "daterangevalidator.h"
#include "datevalidator.h"
#include "passportvalidator.h"

#include <QTest>

#include <memory>

// Needed so that QValidator::State can serve as a QTest column and as a QFETCH target.
Q_DECLARE_METATYPE(QValidator::State)

namespace {
// Any kind other than "passport" or "date" gives a DateRangeValidator; that is how the "range"
// rows get theirs.
std::unique_ptr<QValidator> makeValidator(const QString &kind)
{
    if (kind == QLatin1String("passport"))
        return std::make_unique<PassportValidator>();
    if (kind == QLatin1String("date"))
        return std::make_unique<DateValidator>();
    return std::make_unique<DateRangeValidator>();
}

// Arabic-Indic digits zero to nine.
QString arabicIndic(const char *latinDigits)
{
    // Each ASCII digit d becomes U+0660 + d, and every other character is copied unchanged, so
    // blanks, dots and slashes stay Latin.
    QString text;
    for (const char *c = latinDigits; *c; ++c)
        text += *c >= '0' && *c <= '9' ? QChar(0x0660 + (*c - '0')) : QChar(QLatin1Char(*c));
    return text;
}
} // namespace

class tst_InputValidators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validate_data();
    void validate();
    void typingADateRangeKeyByKey();
    void fixupLeavesCompleteTextsAlone_data();
    void fixupLeavesCompleteTextsAlone();
};

void tst_InputValidators::validate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedPos");
    QTest::addColumn<QValidator::State>("state");

    // Each row gives the text and cursor before validate(), then the text, cursor and state that
    // validate() must leave behind.
    const auto row = [](const char *tag, const char *kind, const QString &input, int pos, const QString &text,
                        int newPos, QValidator::State state) {
        QTest::newRow(tag) << QString::fromLatin1(kind) << input << pos << text << newPos << state;
    };
    using S = QValidator;
    row("passport empty", "passport", u""_qs, 0, u""_qs, 0, S::Intermediate);
    row("passport four digits", "passport", u"1234"_qs, 4, u"1234"_qs, 4, S::Intermediate);
    // The fifth passport digit makes the validator insert a blank before it and move the cursor
    // past the blank, from 5 to 6. Ten digits pasted without the blank are Invalid instead.
    row("passport fifth digit gets the blank", "passport", u"12345"_qs, 5, u"1234 5"_qs, 6, S::Intermediate);
    row("passport complete", "passport", u"1234 567890"_qs, 11, u"1234 567890"_qs, 11, S::Acceptable);
    row("passport letter", "passport", u"12a4"_qs, 3, u"12a4"_qs, 3, S::Invalid);
    row("passport letter at the end", "passport", u"1234 56789x"_qs, 11, u"1234 56789x"_qs, 11, S::Invalid);
    row("passport twelve characters", "passport", u"1234 5678901"_qs, 12, u"1234 5678901"_qs, 12, S::Invalid);
    row("passport ten pasted digits", "passport", u"1234567890"_qs, 10, u"1234567890"_qs, 10, S::Invalid);
    row("passport Arabic-Indic digits", "passport", arabicIndic("1234 567890"), 11,
        arabicIndic("1234 567890"), 11, S::Acceptable);

    row("date two digits", "date", u"31"_qs, 2, u"31"_qs, 2, S::Intermediate);
    // The date mask inserts dots after the day and the month: "310" becomes "31.0", and the cursor
    // moves from 3 to 4. Day and month are not checked against the calendar.
    row("date third digit gets a dot", "date", u"310"_qs, 3, u"31.0"_qs, 4, S::Intermediate);
    row("date month then year", "date", u"31.022"_qs, 6, u"31.02.2"_qs, 7, S::Intermediate);
    row("date no calendar check", "date", u"31.02.2020"_qs, 10, u"31.02.2020"_qs, 10, S::Acceptable);
    row("date pasted without dots", "date", u"3102"_qs, 4, u"3102"_qs, 4, S::Invalid);
    row("date eleven characters", "date", u"31.02.20201"_qs, 11, u"31.02.20201"_qs, 11, S::Invalid);
    row("date slash for a dot", "date", u"31/02"_qs, 5, u"31/02"_qs, 5, S::Invalid);
    row("date Arabic-Indic digits", "date", arabicIndic("01.01.2020"), 10, arabicIndic("01.01.2020"), 10,
        S::Acceptable);

    // A range is one or two dd.MM.yy dates of 8 characters each. One date alone is Acceptable and
    // a date followed by the slash is only Intermediate. A ninth character that is not the slash
    // gets a slash inserted before it.
    row("range one date", "range", u"01.01.20"_qs, 8, u"01.01.20"_qs, 8, S::Acceptable);
    row("range slash alone", "range", u"01.01.20/"_qs, 9, u"01.01.20/"_qs, 9, S::Intermediate);
    row("range ninth character gets the slash", "range", u"01.01.200"_qs, 9, u"01.01.20/0"_qs, 10,
        S::Intermediate);
    row("range dot for the slash", "range", u"01.01.20.0"_qs, 10, u"01.01.20.0"_qs, 10, S::Invalid);
    row("range complete", "range", u"01.01.20/31.01.20"_qs, 17, u"01.01.20/31.01.20"_qs, 17, S::Acceptable);
    row("range eighteen characters", "range", u"01.01.20/31.01.201"_qs, 18, u"01.01.20/31.01.201"_qs, 18,
        S::Invalid);
    row("range Arabic-Indic digits", "range", arabicIndic("01.01.20/31.01.20"), 17,
        arabicIndic("01.01.20/31.01.20"), 17, S::Acceptable);
}

void tst_InputValidators::validate()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(int, pos);
    const auto validator = makeValidator(kind);
    QFETCH(QValidator::State, state);
    // validate() takes the text and the cursor by reference, so the QTEST lines after it check
    // what it wrote back.
    QCOMPARE(validator->validate(input, pos), state);
    QTEST(input, "expectedText");
    QTEST(pos, "expectedPos");
}

// The keystrokes of a user filling a range field with the cursor at the end.
void tst_InputValidators::typingADateRangeKeyByKey()
{
    DateRangeValidator validator;
    QString text;
    QStringList seen;
    // Twelve digits plus five inserted separators make the 17-character range. After every key the
    // state must not be Invalid, and the cursor must stay at the end.
    for (const QChar typed : u"010120310120"_qs) {
        QString next = text + typed;
        int pos = int(next.size());
        const QValidator::State state = validator.validate(next, pos);
        QVERIFY2(state != QValidator::Invalid, qPrintable(next));
        QCOMPARE(pos, int(next.size()));
        text = next;
        seen << text;
    }
    // seen[2] is the text after the third key: "010" becomes "01.0". seen[6] is the text after the
    // seventh key: "0101203" gets its slash and becomes "01.01.20/3".
    QCOMPARE(seen.at(2), u"01.0"_qs);
    QCOMPARE(seen.at(4), u"01.01.2"_qs);
    QCOMPARE(seen.at(6), u"01.01.20/3"_qs);
    QCOMPARE(text, u"01.01.20/31.01.20"_qs);
    int pos = int(text.size());
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

void tst_InputValidators::fixupLeavesCompleteTextsAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("passport") << u"passport"_qs << u"1234 567890"_qs;
    QTest::newRow("date") << u"date"_qs << u"31.12.2024"_qs;
    QTest::newRow("range") << u"range"_qs << u"01.01.20/31.01.20"_qs;
    QTest::newRow("one date of a range") << u"range"_qs << u"01.01.20/"_qs;
}

void tst_InputValidators::fixupLeavesCompleteTextsAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QString fixed = text;
    // fixup must leave alone a text the field already holds: "01.01.20/" is only Intermediate, yet
    // it stays as it is.
    makeValidator(kind)->fixup(fixed);
    QCOMPARE(fixed, text);
}

QTEST_GUILESS_MAIN(tst_InputValidators)
#include "tst_inputvalidators.moc"
