/*
 * Applies a DigitMask: at a trigger position the validator's own fixup inserts separators; then
 * every character must match its slot, and the length decides the result.
 */
#include "digitmask.h"

#include <algorithm>

QValidator::State DigitMask::validate(const QValidator &validator, QString &input, int &pos) const
{
    if (triggers.contains(pos)) {
        const qsizetype before = input.size();
        validator.fixup(input);
        // The cursor moves one step when fixup lengthened the text, so it stays behind the digit
        // just typed.
        if (input.size() > before)
            ++pos;
    }
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto separator = std::find_if(separators.cbegin(), separators.cend(),
                                            [i](const std::pair<int, QChar> &s) { return s.first == i; });
        const bool fits =
            separator != separators.cend() ? input.at(i) == separator->second : input.at(i).isDigit();
        if (!fits)
            return QValidator::Invalid;
    }
    // Too long is Invalid. Any other length not listed gives Intermediate, so typing can go on.
    // Example: "12.03.20" under the 10-character date mask.
    if (input.size() > maxLength)
        return QValidator::Invalid;
    return acceptableLengths.contains(int(input.size())) ? QValidator::Acceptable : QValidator::Intermediate;
}
