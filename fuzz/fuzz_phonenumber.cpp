// Phone-number parsing and comparison over arbitrary text: the display
// conversions, the comparison algorithms and the canonical form, each pair
// compared both ways.
#include "numbercomparatoralgorithms.h"
#include "phonenumberconverters.h"
#include "phonenumberstring.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString first = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString second = split < 0 ? first : QString::fromUtf8(bytes.mid(split + 1));

    const QString brief = PhoneNumberConverters::ToBriefFormat(first);
    const QString visible = PhoneNumberConverters::ToVisibleFormat(first);
    Q_UNUSED(visible);
    // Cleaning twice changes nothing more.
    if (QString(PhoneNumberConverters::ToBriefFormat(brief)) != brief)
        std::abort();

    using namespace NumberComparatorAlgorithms;
    const int ab = compare(first, second);
    const int ba = compare(second, first);
    if ((ab == 0) != (ba == 0))
        std::abort();
    Q_UNUSED(compareTexts(first, second));
    Q_UNUSED(zelCheck(first, second));
    Q_UNUSED(rusCheck(first, second));
    Q_UNUSED(occurrencePresented(first, second));
    QString range;
    Q_UNUSED(operatorRangeRest(digitsOnly(first), &range));
    Q_UNUSED(russianRest(digitsOnly(second)));

    const PhoneNumberString a(first);
    const PhoneNumberString b(second);
    // The ordering is strict (the fuzzy suffix match of short numbers is
    // equality only, not part of the ordering, so the two may differ there).
    if (a < second && b < first)
        std::abort();
    // Writings of one number are equivalent under the ordering.
    if (a.canonicalForm() == b.canonicalForm() && (a < second || b < first))
        std::abort();
    return 0;
}
