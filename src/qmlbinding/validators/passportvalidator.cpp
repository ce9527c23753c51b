/*
 * Validates a passport number: a blank at index 4 and 11 characters, the blank inserted by fixup.
 */
#include "passportvalidator.h"

#include "digitmask.h"

namespace {
const DigitMask kMask {{5}, {{4, QLatin1Char(' ')}}, 11, {11}};
} // namespace

PassportValidator::PassportValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State PassportValidator::validate(QString &input, int &pos) const
{
    return kMask.validate(*this, input, pos);
}

void PassportValidator::fixup(QString &input) const
{
    QString text = input;
    // From four characters on, a blank goes at index 4 unless one is there: "12345" becomes "1234
    // 5".
    if (text.size() >= 4 && (text.size() == 4 || text.at(4) != QLatin1Char(' ')))
        text.insert(4, QLatin1Char(' '));
    input = text;
}
