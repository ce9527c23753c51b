// Looks up one number among 5,000 contact numbers through the number
// comparator, as the contact search and the call-status checks do, and prints
// the time per look-up. For scale it also times a comparator that compiles
// its regular expressions on every comparison.

#include "numbercomparatoralgorithms.h"
#include "phonenumberstring.h"

#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>

#include <functional>

namespace {

// Contacts built; main overwrites the last one, so the present number is only found after scanning
// every earlier entry.
constexpr int kContactNumbers = 5000;

QList<PhoneNumberString> makeContactNumbers()
{
    // A fixed seed gives every run the same list, so timings from different runs compare.
    QRandomGenerator random(20261212);
    QList<PhoneNumberString> numbers;
    numbers.reserve(kContactNumbers);
    const QStringList formats = {
        QStringLiteral("+7 (%1) %2-%3-%4"), QStringLiteral("8 %1 %2 %3 %4"),
        QStringLiteral("+49 %1 %2%3%4"),    QStringLiteral("8(%1)%2%3%4"),
        QStringLiteral("%1-%2-%3%4"),       QStringLiteral("+88314 %1 %2-%3-%4"),
    };
    for (int index = 0; index < kContactNumbers; ++index) {
        const QString &format = formats.at(index % formats.size());
        // Upper bounds are exclusive: a three-digit code in 900..999, then 100..999 and two pairs
        // in 10..99, e.g. "+7 (916) 555-12-34" from 916, 555, 12, 34.
        numbers.append(PhoneNumberString(format.arg(random.bounded(900, 1000))
                                             .arg(random.bounded(100, 1000))
                                             .arg(random.bounded(10, 100))
                                             .arg(random.bounded(10, 100))));
    }
    return numbers;
}

// The comparator as first written: every call compiles its expressions.
int compileEveryTime(QString a, QString b)
{
    // Strips every non-digit, e.g. "8 (916) 555-12-34" becomes "89165551234"; the expression is
    // built anew on each call.
    a.remove(QRegularExpression(QStringLiteral("\\D")));
    b.remove(QRegularExpression(QStringLiteral("\\D")));
    if (a.size() == b.size() && a == b)
        return 0;
    // With under five digits only the exact match above counts; otherwise the result orders the
    // strings, 1 or 2.
    if (a.size() < 5 || b.size() < 5)
        return a < b ? 1 : 2;
    // A number under eight digits matches the tail of a longer one, e.g. "5551234" against
    // "79165551234".
    if ((a.size() < 8 || b.size() < 8) && (a.endsWith(b) || b.endsWith(a)))
        return 0;
    // Yields 3 when either side fails the pattern or, with samePrefix, their prefixes differ; else
    // compares the digits after the prefix: 0 equal, 1 less, 2 greater.
    const auto rule = [&](const QString &pattern, bool samePrefix) {
        const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
        const auto ma = expression.match(a);
        const auto mb = expression.match(b);
        if (!ma.hasMatch() || !mb.hasMatch() || (samePrefix && ma.captured(1) != mb.captured(1)))
            return 3;
        return ma.captured(2) == mb.captured(2) ? 0 : (ma.captured(2) < mb.captured(2) ? 1 : 2);
    };
    if (const int result = rule(QStringLiteral("^0{0,2}(88314|996611)(\\d+)$"), true); result != 3)
        return result;
    // "89165551234" and "79165551234" both leave "9165551234" after the prefix, so they compare
    // equal.
    return rule(QStringLiteral("^(0{1,2}|8|7)(\\d+)$"), false);
}

// Returns microseconds per look-up.
double timeLookups(const QList<PhoneNumberString> &numbers, const QString &wanted, int rounds,
                   const std::function<bool(const QString &, const QString &)> &equal, qsizetype *foundAt)
{
    QElapsedTimer timer;
    timer.start();
    // Every round resets foundAt, so the caller sees the last round's index.
    for (int round = 0; round < rounds; ++round) {
        *foundAt = -1;
        for (qsizetype index = 0; index < numbers.size(); ++index) {
            // The scan stops at the first match; a missing number is compared against all entries.
            if (equal(numbers.at(index), wanted)) {
                *foundAt = index;
                break;
            }
        }
    }
    // Nanoseconds over all rounds, divided by 1000 and by rounds, give microseconds per look-up.
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main()
{
    QList<PhoneNumberString> numbers = makeContactNumbers();
    // The wanted number is the last contact's, written differently.
    numbers.last() = PhoneNumberString(QStringLiteral("8 (916) 555-12-34"));
    const QString present = QStringLiteral("+7 916 5551234");
    const QString absent = QStringLiteral("+7 916 0000000");

    const auto cached = [](const QString &a, const QString &b) {
        return PhoneNumberString(a) == b;
    };
    const auto compiling = [](const QString &a, const QString &b) {
        const int result =
            compileEveryTime(PhoneNumberString::removePlus(a), PhoneNumberString::removePlus(b));
        // A 3 means neither rule applied, so only identical original strings count as equal.
        return result == 0 || (result == 3 && a == b);
    };

    QTextStream out(stdout);
    qsizetype foundAt = -1;
    const double presentMicros = timeLookups(numbers, present, 200, cached, &foundAt);
    out << "look-up among " << numbers.size() << " numbers (found at " << foundAt << "): " << presentMicros
        << " us per look-up\n";
    const double absentMicros = timeLookups(numbers, absent, 200, cached, &foundAt);
    out << "look-up of a missing number (found at " << foundAt << "): " << absentMicros
        << " us per look-up\n";
    // Five rounds only, since every comparison compiles its expressions.
    const double compilingMicros = timeLookups(numbers, present, 5, compiling, &foundAt);
    out << "same look-up, expressions compiled per comparison (found at " << foundAt
        << "): " << compilingMicros << " us per look-up\n";
    return 0;
}
