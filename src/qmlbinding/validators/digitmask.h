#pragma once

#include <QList>
#include <QString>
#include <QValidator>

#include <utility>

// The shape shared by the typed-in masks of the validators: digits with fixed
// separators at fixed places, separators inserted as the cursor passes them.
struct DigitMask
{
    // Cursor positions at which the validator's fixup() inserts separators.
    QList<int> triggers;
    // Index and character of each separator; every other place is a digit.
    QList<std::pair<int, QChar>> separators;
    int maxLength = 0;
    QList<int> acceptableLengths;

    // Inserts the separators through validator.fixup() (so a subclass's own
    // fixup is used) when pos is a trigger, keeping the cursor behind the
    // typed character, then checks every character against the mask.
    QValidator::State validate(const QValidator &validator, QString &input, int &pos) const;
};
