#pragma once

#include <QString>

// One-shot display conversions of a number text; build one as a temporary
// and convert it to QString at once: QString(ToVisibleFormat(number)).
namespace PhoneNumberConverters {

class ConverterBase
{
public:
    operator QString() const { return m_text; }

protected:
    explicit ConverterBase(QString text)
        : m_text(std::move(text))
    { }

private:
    QString m_text;
};

// The cleaned number, without the DTMF tail.
class ToBriefFormat : public ConverterBase
{
public:
    explicit ToBriefFormat(const QString &number);
};

// The grouped display form, with the DTMF tail.
class ToVisibleFormat : public ConverterBase
{
public:
    explicit ToVisibleFormat(const QString &number);
};

} // namespace PhoneNumberConverters
