#include "datevalidator.h"

#include "digitmask.h"

namespace {
const DigitMask kDateMask {{3, 6}, {{2, QLatin1Char('.')}, {5, QLatin1Char('.')}}, 10, {10}};
} // namespace

DateValidator::DateValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State DateValidator::validate(QString &input, int &pos) const
{
    return kDateMask.validate(*this, input, pos);
}

void DateValidator::fixup(QString &input) const
{
    QString text = input;
    const QChar dot = QLatin1Char('.');
    // A dot follows the day and the month; the length is read again after
    // every insertion.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((i == 1 || i == 4) && (i == text.size() - 1 || text.at(i + 1) != dot))
            text.insert(i + 1, dot);
    }
    input = text;
}
