#pragma once

#include <QString>
#include <QStringList>

// How the contact filters compare a search text with a contact's display text
// (full name, position and numbers, blank-separated).
//
// Words compare by their beginnings, ignoring letter case, in any script. A
// search that looks like a phone number (digits with blanks, "+", "-" and
// parentheses) also matches the contact's numbers however either is written:
// "8 (916) 123", "+7916123" and "7916-123" all begin "+7 916 123-45-67".
namespace ContactSearchMatching {

// Only digits, blanks, "+", "-" and parentheses, with at least one digit.
bool isNumberLike(const QString &text);

// The digits of a number as compared: an international "+" or "00" and a
// Russian trunk "8" give way to the country code, so every writing of one
// number has the same key. Empty for a text that is not number-like.
QString numberKey(const QString &text);

// A search text prepared once for many rows.
class SearchWord
{
public:
    SearchWord() = default;
    explicit SearchWord(const QString &text);

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // A number-like word, which is also compared with the contact's numbers.
    bool isNumber() const { return !m_numberKey.isEmpty(); }

    // True when some word of the display text (words end at single blanks)
    // begins with this word.
    bool beginsAnyWordOf(QStringView displayText) const;
    // True when this word, read as a number, begins one of the numbers.
    bool beginsAnyNumber(const QStringList &numbers) const;
    // True when the display text contains this word anywhere.
    bool isContainedIn(const QString &displayText) const;
    // True when this word, read as a number, is part of one of the numbers.
    bool isContainedInAnyNumber(const QStringList &numbers) const;

private:
    QString m_text;
    QString m_numberKey;
    bool m_hasBlank = false;
};

// The words of a search text: a number-like text is one word, however it is
// spaced; any other text is split at blanks, empty parts dropped.
QList<SearchWord> searchWords(const QString &text);

} // namespace ContactSearchMatching
