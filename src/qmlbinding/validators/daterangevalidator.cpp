/*
 * Checks a typed date range, or a single date, against a fixed digit mask, and inserts the dots
 * and the slash as the cursor passes their places.
 */
#include "daterangevalidator.h"

#include "digitmask.h"

namespace {
const QChar kDot = QLatin1Char('.');
const QChar kSlash = QLatin1Char('/');
// Separators sit at indices 2, 5, 8, 11 and 14, and the cursor positions just past them trigger
// fixup. 17 characters make a full range and 8 a single date.
const DigitMask kDateRangeMask {
    {3, 6, 9, 12, 15}, {{2, kDot}, {5, kDot}, {8, kSlash}, {11, kDot}, {14, kDot}}, 17, {8, 17}};
} // namespace

DateRangeValidator::DateRangeValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State DateRangeValidator::validate(QString &input, int &pos) const
{
    return kDateRangeMask.validate(*this, input, pos);
}

void DateRangeValidator::fixup(QString &input) const
{
    QString text = input;
    // Nothing is inserted after the second date's month.
    for (qsizetype i = 0; i < text.size() && i <= 13; ++i) {
        // The size is read again on every pass, so later indices see the shifted text. Example:
        // "010" with the cursor at 3 becomes "01.0".
        if ((i == 1 || i == 4 || i == 10 || i == 13) && (i == text.size() - 1 || text.at(i + 1) != kDot))
            text.insert(i + 1, kDot);
        else if (i == 7 && (text.size() == 8 || text.at(8) != kSlash))
            text.insert(8, kSlash);
    }
    input = text;
}
