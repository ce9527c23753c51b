#pragma once

#include <QMetaType>
#include <QString>

// A phone-number text. Equality is the fuzzy number match of
// NumberComparatorAlgorithms (one leading "+" dropped first, plain text
// comparison where the comparator cannot decide): use it to find a number.
//
// Ordering is by canonicalForm(), a strict weak ordering under which the
// writings of one number ("+7 916…", "8 (916)…", "007916…") are equivalent, so
// sorted containers keyed by PhoneNumberString stay consistent. The fuzzy
// suffix match of short numbers is not part of the ordering: look such
// numbers up with == over the candidates.
//
// Keep the PhoneNumberString on the left: "text == number" with a plain
// QString on the left is QString's own character comparison.
//
// No qHash overload exists on purpose: the inherited QString hash does not
// agree with ==. Key hashes by canonicalForm() instead.
class PhoneNumberString : public QString
{
public:
    PhoneNumberString() = default;
    PhoneNumberString(const PhoneNumberString &other) = default;
    PhoneNumberString(const QString &text);
    PhoneNumberString &operator=(const PhoneNumberString &other) = default;

    // "+7916" → "7916"; a lone "+" stays "+".
    static QString removePlus(const QString &text);

    // The text under which equivalent writings of one number sort together.
    static QString canonicalForm(const QString &text);
    QString canonicalForm() const { return canonicalForm(*this); }

    bool operator==(const QString &other) const;
    bool operator!=(const QString &other) const { return !(*this == other); }
    bool operator<(const QString &other) const;
};

Q_DECLARE_METATYPE(PhoneNumberString)
