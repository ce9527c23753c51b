#pragma once

#include <QObject>
#include <QString>

// The password policy of new customers and workplaces, checked before
// anything is sent: 8 to 16 UTF-16 code units of digits, Latin letters and
// the marks []!#()+_{}.- with at least one letter, one digit and one capital.
class PasswordsHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMinLength = 8;
    static constexpr int kMaxLength = 16;

    // 8 is unused: check() never gives it and it has no description.
    enum Error : int {
        NoError = 0,
        EmptyError = 1,
        TooShortError = 2,
        TooLongError = 3,
        SpacesError = 4,
        InvalidCharactersError = 5,
        NoDigitError = 6,
        NoLetterError = 7,
        NoUpperCaseLetterError = 9,
    };

    // The first rule the password breaks, in the order of the enumerators
    // above except that a missing letter is told before a missing digit.
    static Error check(const QString &password);
    // What the screens say about an error, translated; empty for NoError and
    // for any value without a text.
    static QString errorDescription(Error error);
};
