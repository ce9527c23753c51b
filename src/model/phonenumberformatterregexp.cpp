/*
 * Classifies a number text and builds its display form, dial form and class label in one pass,
 * inside the constructor. The text is split at its first comma into a head and a DTMF tail, and
 * the head is cleaned. The checks then run in a fixed order: help numbers first, then, for heads
 * of at least five characters, the operator range, the Russian form, and the national or
 * international form. The first check that matches fills visibleNumber, dialNumber and
 * numberClass, and the || chain skips the rest. When nothing matches, the number keeps the text as
 * typed and the "--" label.
 */
#include "phonenumberformatterregexp.h"

#include "countrycallingcodes.h"
#include "phonenumberpatterns.h"

#include <QRegularExpressionMatch>

namespace {

const QString &plusSign()
{
    static const QString text = QStringLiteral("+");
    return text;
}

const QString &unclassifiedLabel()
{
    static const QString text = QStringLiteral("--");
    return text;
}

// Only ASCII digits and "+", "*" and "#" survive cleaning, so "+7 (900) 12-3" cleans to
// "+7900123".
bool isCleanCharacter(QChar character)
{
    const char16_t c = character.unicode();
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'*' || c == u'#';
}

} // namespace

PhoneNumberFormatterRegexp::PhoneNumberFormatterRegexp(const QString &text)
{
    init();
    sourceText = text;

    // The tail starts at the first comma; later commas belong to the tail.
    const qsizetype comma = text.indexOf(u',');
    const QString head = comma < 0 ? text : text.left(comma);
    cleanedNumber = cleanNumber(head);
    // The tail keeps its leading comma, so appending it to visibleNumber restores the separator;
    // dtmf() strips it.
    dtmfTail = comma < 0 ? QString() : text.mid(comma);

    // Help numbers are checked before the length gate, so short ones are still classified. The
    // gate counts the head's characters as typed, separators included, so "1-2-3" is long enough.
    bool classified = helpCheckAndFormat();
    // Short heads are extensions and service codes: keep them as typed.
    if (!classified && head.size() >= 5)
        classified = zelCheckAndFormat() || rusCheckAndFormat() || ituCheckAndFormat();

    if (classified) {
        // Only the display form gets the tail; dialNumber stays without it.
        visibleNumber += dtmfTail;
        return;
    }
    // An unclassified number is shown exactly as typed, tail included, and dials the raw head
    // rather than the cleaned one.
    visibleNumber = sourceText;
    dialNumber = head;
    numberClass = unclassifiedLabel();
}

QString PhoneNumberFormatterRegexp::dtmf() const
{
    // Drops the comma that starts the tail; with no tail, the result is empty.
    return dtmfTail.mid(1);
}

QString PhoneNumberFormatterRegexp::cleanNumber(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar character : text) {
        if (isCleanCharacter(character))
            cleaned.append(character);
    }
    return cleaned;
}

QString PhoneNumberFormatterRegexp::countryCodeByNumber(const QString &code)
{
    return CountryCallingCodes::label(code);
}

QString PhoneNumberFormatterRegexp::rusPostfixFormat(const QString &digits)
{
    const QRegularExpressionMatch match = PhoneNumberPatterns::rusPostfix().match(digits);
    if (!match.hasMatch())
        return digits;
    // Empty groups are skipped along with their separator. Captures 900, 123, 45 and 67 give "
    // (900) 123-45-67", where the leading space separates it from the trunk.
    QString result = QStringLiteral(" (%1)").arg(match.captured(1));
    if (const QString group = match.captured(2); !group.isEmpty())
        result += u' ' + group;
    for (int index = 3; index <= 4; ++index) {
        if (const QString group = match.captured(index); !group.isEmpty())
            result += u'-' + group;
    }
    return result;
}

QString PhoneNumberFormatterRegexp::ituPostfixFormat(const QString &digits)
{
    // The even or odd pattern is chosen by the number of digits, so each parity gets its own
    // grouping; when nothing matches, the digits come back ungrouped.
    const QRegularExpression &pattern =
        digits.size() % 2 == 0 ? PhoneNumberPatterns::ituPostfixEven() : PhoneNumberPatterns::ituPostfixOdd();
    const QRegularExpressionMatch match = pattern.match(digits);
    if (!match.hasMatch())
        return digits;
    QString result = QStringLiteral("(%1)").arg(match.captured(1));
    if (const QString group = match.captured(2); !group.isEmpty())
        result += u' ' + group;
    // Works like rusPostfixFormat, but with up to four groups after the first and no leading
    // space. Captures 30, 123, 45 and 67 with the fifth empty give "(30) 123-45-67".
    for (int index = 3; index <= 5; ++index) {
        if (const QString group = match.captured(index); !group.isEmpty())
            result += u'-' + group;
    }
    return result;
}

void PhoneNumberFormatterRegexp::init()
{
    internationalPrefixPattern = PhoneNumberPatterns::internationalPrefix();
    helpNumbersPattern = PhoneNumberPatterns::helpNumbers();
    operatorPrefixPattern = PhoneNumberPatterns::operatorPrefix();
}

bool PhoneNumberFormatterRegexp::helpCheckAndFormat()
{
    // The match runs on the cleaned number, so a help number typed with separators is shown and
    // dialled without them.
    if (!PhoneNumberPatterns::help().match(cleanedNumber).hasMatch())
        return false;
    visibleNumber = cleanedNumber;
    dialNumber = cleanedNumber;
    numberClass = QStringLiteral("HELP");
    return true;
}

bool PhoneNumberFormatterRegexp::zelCheckAndFormat()
{
    const QRegularExpressionMatch match = PhoneNumberPatterns::operatorRange().match(cleanedNumber);
    if (!match.hasMatch())
        return false;
    const QString range = match.captured(2);
    const QString rest = match.captured(3);
    // Whatever precedes the range stays on display but is dropped from the dial form. For example,
    // captures "00", "88314" and "1234567" dial "883141234567".
    visibleNumber = match.captured(1) + range + rusPostfixFormat(rest);
    dialNumber = range + rest;
    subscriberNumber = rest;
    numberClass = QStringLiteral("tarvelin");
    return true;
}

bool PhoneNumberFormatterRegexp::rusCheckAndFormat()
{
    const QRegularExpressionMatch match = PhoneNumberPatterns::russian().match(cleanedNumber);
    if (!match.hasMatch())
        return false;
    const QString prefix = match.captured(1);
    const QString trunk = match.captured(2);
    const QString rest = match.captured(3);
    const bool trunkSeven = trunk == QLatin1String("7");
    // "+8…" and "008…" are Japan, China, Hong Kong and the rest of zone 8,
    // never a Russian trunk 8.
    if (!prefix.isEmpty() && !trunkSeven)
        return false;
    // Without a prefix, the cleaned number needs kMinUnprefixedInternationalDigits digits, so a
    // short local number starting with 7 or 8 is not taken as Russian.
    if (prefix.isEmpty() && cleanedDigitCount() < kMinUnprefixedInternationalDigits)
        return false;

    // "89001234567" is shown and dialled with its 8 and no plus, while "79001234567" is shown and
    // dialled with "+7". A typed prefix such as "00" stays on display, but only trunk 7 dials with
    // "+".
    const QString lead = prefix.isEmpty() && trunkSeven ? plusSign() : prefix;
    visibleNumber = lead + trunk + rusPostfixFormat(rest);
    dialNumber = (trunkSeven ? plusSign() : QString()) + trunk + rest;
    subscriberNumber = rest;
    numberClass = QStringLiteral("RU");
    return true;
}

bool PhoneNumberFormatterRegexp::ituCheckAndFormat()
{
    if (const QRegularExpressionMatch match = PhoneNumberPatterns::national().match(cleanedNumber);
        match.hasMatch()) {
        // The national form keeps the unclassified label and dials the cleaned number unchanged;
        // only its display is grouped after the 0.
        visibleNumber = u'0' + ituPostfixFormat(match.captured(1));
        dialNumber = cleanedNumber;
        numberClass = unclassifiedLabel();
        return true;
    }

    const QRegularExpressionMatch match = PhoneNumberPatterns::international().match(cleanedNumber);
    if (!match.hasMatch())
        return false;
    const QString prefix = match.captured(1);
    const QString code = match.captured(2);
    const QString rest = match.captured(3);
    // Without "+" or "00" only a number long enough to carry a country code is
    // read as one; shorter ones are local numbers and stay as typed.
    if (prefix.isEmpty() && cleanedDigitCount() < kMinUnprefixedInternationalDigits)
        return false;

    // A missing prefix is shown as "+" and a typed "00" stays on display, but the dial form always
    // uses "+". For example, code 49 with rest 301234567 after "00" dials "+49301234567".
    const QString lead = prefix.isEmpty() ? plusSign() : prefix;
    // Zone 1 area codes and the Abkhazian codes are grouped with the rest.
    if (code.size() == 4 || code.startsWith(u'7'))
        visibleNumber = lead + code.front() + u' ' + ituPostfixFormat(code.mid(1) + rest);
    else
        visibleNumber = lead + code + u' ' + ituPostfixFormat(rest);
    dialNumber = plusSign() + code + rest;
    numberClass = countryCodeByNumber(code);
    return true;
}

int PhoneNumberFormatterRegexp::cleanedDigitCount() const
{
    int count = 0;
    // Only digits are counted, so a "+", "*" or "#" never helps a number pass the length checks.
    for (const QChar character : cleanedNumber) {
        if (character.unicode() >= u'0' && character.unicode() <= u'9')
            ++count;
    }
    return count;
}
