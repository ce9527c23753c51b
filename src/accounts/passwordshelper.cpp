/*
 * Checks a candidate password against the policy in a fixed order and turns each result into a
 * translated message. check() stops at the first rule that is broken. It tests emptiness and
 * length first, then white space, then the allowed character set with one anchored pattern, then
 * the letter, digit and capital requirements with separate scans. errorDescription() gives the
 * text the screens show for that result.
 */
#include "passwordshelper.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// Only ASCII letters count here. By this point the allowed-set pattern has already rejected
// letters from any other script.
bool isLatinLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isLatinCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Built once on first use and shared by every later call. anchoredPattern makes the whole string,
// not just a part of it, match both the character class and the kMinLength to kMaxLength count.
const QRegularExpression &allowedCharacters()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-zA-Z\\[\\]!#\\(\\)+_\\{\\}\\.\\-]{%1,%2}")
                                                .arg(PasswordsHelper::kMinLength)
                                                .arg(PasswordsHelper::kMaxLength)));
    return pattern;
}
} // namespace

PasswordsHelper::Error PasswordsHelper::check(const QString &password)
{
    if (password.isEmpty())
        return EmptyError;
    if (password.size() < kMinLength)
        return TooShortError;
    if (password.size() > kMaxLength)
        return TooLongError;
    // QChar::isSpace covers the separators and the control-range white space.
    if (std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.isSpace(); }))
        return SpacesError;
    // The length already fits by this point, so a failed match means a character outside the set.
    // For example, "Abcdefg1é" is 9 characters with no space, and it stops here with
    // InvalidCharactersError.
    if (!allowedCharacters().match(password).hasMatch())
        return InvalidCharactersError;
    // Every character is in the allowed set by now, so this only looks for at least one letter.
    // "12345678" stops here with NoLetterError, even though it also has no capital.
    if (std::none_of(password.cbegin(), password.cend(), isLatinLetter))
        return NoLetterError;
    if (std::none_of(password.cbegin(), password.cend(), isDigit))
        return NoDigitError;
    if (std::none_of(password.cbegin(), password.cend(), isLatinCapital))
        return NoUpperCaseLetterError;
    return NoError;
}

QString PasswordsHelper::errorDescription(Error error)
{
    // Every enumerator has a case, so the return after the switch is reached only for a value cast
    // from an int outside them.
    switch (error) {
    case NoError:
        return {};
    case EmptyError:
        return tr("Password cannot be empty");
    case TooShortError:
        return tr("Password must contain at least %1 characters").arg(kMinLength);
    case TooLongError:
        return tr("Password must contain at most %1 characters").arg(kMaxLength);
    case SpacesError:
        return tr("Password cannot contain spaces");
    case InvalidCharactersError:
        return tr("Password contains invalid characters");
    case NoDigitError:
        return tr("Password must contain at least one digit");
    case NoLetterError:
        return tr("Password must contain at least one leter");
    case NoUpperCaseLetterError:
        return tr("Password must contain an upcase letter");
    }
    return {};
}
