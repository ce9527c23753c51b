/*
 * Compares search texts with contacts' display texts and phone numbers. numberKey() reduces a
 * number-like text to digits with one country prefix. SearchWord keeps a search text with its key,
 * so each row is tested without recomputing either. searchWords() splits a search text into such
 * words.
 */
#include "contactsearchmatching.h"

namespace ContactSearchMatching {

namespace {

bool isNumberPunctuation(QChar c)
{
    return c == u' ' || c == u'+' || c == u'-' || c == u'(' || c == u')';
}

} // namespace

bool isNumberLike(const QString &text)
{
    // Empty or blank-only text has no digit, so it is not number-like.
    bool hasDigit = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            hasDigit = true;
        else if (!isNumberPunctuation(c))
            return false;
    }
    return hasDigit;
}

QString numberKey(const QString &text)
{
    if (!isNumberLike(text))
        return {};
    // Trimmed so that a leading blank does not hide the "+".
    const QString trimmed = text.trimmed();
    QString digits;
    digits.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // Traced: "+7 916" gives "7916", and "0049 30" gives "4930". "8 (916) 123" gives "7916123",
    // while a lone "8" stays "8".
    if (trimmed.startsWith(u'+'))
        return digits;
    if (digits.startsWith(QLatin1String("00")))
        return digits.mid(2);
    // The Russian trunk prefix stands for the country code 7.
    if (digits.size() > 1 && digits.startsWith(u'8'))
        return u'7' + digits.mid(1);
    return digits;
}

SearchWord::SearchWord(const QString &text)
    : m_text(text)
    , m_numberKey(numberKey(text))
    , m_hasBlank(text.contains(u' '))
{ }

bool SearchWord::beginsAnyWordOf(QStringView displayText) const
{
    // Words hold no blank, so a text with one begins none.
    if (m_hasBlank)
        return false;
    // Every keystroke tests every row: no split, no copy.
    for (qsizetype start = 0; start < displayText.size(); ++start) {
        // A word begins at the start of the text or after any blank. The start character itself
        // must be non-blank, so a double blank adds no extra word.
        const bool wordStart = start == 0 || displayText.at(start - 1) == u' ';
        if (wordStart && displayText.at(start) != u' '
            && displayText.mid(start).startsWith(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool SearchWord::beginsAnyNumber(const QStringList &numbers) const
{
    if (!isNumber())
        return false;
    for (const QString &number : numbers) {
        // A number that is not number-like has an empty key, which never begins with a non-empty
        // key.
        if (numberKey(number).startsWith(m_numberKey))
            return true;
    }
    return false;
}

bool SearchWord::isContainedIn(const QString &displayText) const
{
    // An empty word is contained in every text.
    return displayText.contains(m_text, Qt::CaseInsensitive);
}

bool SearchWord::isContainedInAnyNumber(const QStringList &numbers) const
{
    if (!isNumber())
        return false;
    for (const QString &number : numbers) {
        if (numberKey(number).contains(m_numberKey))
            return true;
    }
    return false;
}

QList<SearchWord> searchWords(const QString &text)
{
    QList<SearchWord> words;
    // Number-like text stays whole, so "+7 916 12" is matched by the key "791612". Empty text
    // yields no words.
    if (isNumberLike(text)) {
        words.append(SearchWord(text.trimmed()));
        return words;
    }
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString &part : parts)
        words.append(SearchWord(part));
    return words;
}

} // namespace ContactSearchMatching
