#pragma once

#include <QString>
#include <QStringView>

// Decides whether two number texts denote the same telephone number, whatever
// their formatting: separators and letters are ignored, a short number
// matches the end of a longer one, the operator's ranges match themselves with
// or without "0"/"00", and a Russian number matches itself after any of the
// prefixes 0, 00, 8 and 7.
//
// The match is fuzzy and not transitive: use it to find a number, never to
// order a container (see PhoneNumberString::canonicalForm).
namespace NumberComparatorAlgorithms {

// Texts with fewer digits than this are short numbers: only exact digit
// equality matches them, and they sort by their digits.
constexpr int kMinDigitsForPrefixRules = 5;

enum Result : int {
    Equal = 0,
    Less = 1,
    Greater = 2,
    Undecided = 3, // no rule applies; the caller decides
};

int compare(QString a, QString b);
// compare() without copies, for hot loops.
int compareTexts(QStringView a, QStringView b);
// The operator-range rule on digit texts: "0{0,2}" then 88314 or 996611.
int zelCheck(const QString &a, const QString &b);
// The Russian rule on digit texts: prefix 0, 00, 8 or 7, then the rest.
int rusCheck(const QString &a, const QString &b);
// True when either text ends with the other.
bool occurrencePresented(const QString &a, const QString &b);

// The text without its non-digits (ASCII digits only).
QString digitsOnly(const QString &text);
// The rest after an operator-range prefix, or a null text when there is none;
// *range receives the range prefix.
QString operatorRangeRest(const QString &digits, QString *range = nullptr);
// The rest after a Russian prefix, or a null text when the digits have none.
QString russianRest(const QString &digits);

} // namespace NumberComparatorAlgorithms
