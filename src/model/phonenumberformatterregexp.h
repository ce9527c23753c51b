#pragma once

#include <QString>

// Parses one number text (typed, stored or from the address book) into the
// forms the rest of the system needs. All work happens in the constructor;
// the object is then read member by member and thrown away.
//
// Checks, first success wins: help numbers, the operator's own range,
// Russian numbers, national numbers with trunk 0, international numbers.
// Anything else keeps its text as written.
class PhoneNumberFormatterRegexp
{
public:
    explicit PhoneNumberFormatterRegexp(const QString &text);

    // The DTMF digits after the first comma ("8495,1,2" gives "1,2").
    QString dtmf() const;

    // Drops everything but "+", "*", "#" and the digits.
    static QString cleanNumber(const QString &text);
    // Two-letter label of a country calling code, "Abkhazia", or "--".
    static QString countryCodeByNumber(const QString &code);
    // " (495) 123-45-67": the grouping of Russian and operator numbers.
    static QString rusPostfixFormat(const QString &digits);
    // "(301) 23-45-67": the grouping of the rest of international numbers.
    static QString ituPostfixFormat(const QString &digits);

    // Unprefixed numbers with fewer digits than this are local numbers and
    // are never given a country code.
    static constexpr int kMinUnprefixedInternationalDigits = 8;

    QString internationalPrefixPattern;
    QString helpNumbersPattern;
    QString operatorPrefixPattern;
    QString visibleNumber;
    QString dialNumber;
    QString numberClass;
    QString sourceText;
    QString cleanedNumber;
    QString subscriberNumber;
    QString dtmfTail;

private:
    void init();
    bool helpCheckAndFormat();
    bool zelCheckAndFormat();
    bool rusCheckAndFormat();
    bool ituCheckAndFormat();
    int cleanedDigitCount() const;
};
