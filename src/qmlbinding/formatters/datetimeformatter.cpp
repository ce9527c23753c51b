/*
 * Registers DateTimeFormatter and turns times and second counts into duration text. Every duration
 * path ends in formatDuration, which splits seconds into hours, minutes and seconds.
 */
#include "datetimeformatter.h"

#include "qmlbindinglog.h"
#include "typeregistrars.h"

#include <QCalendar>

namespace {
const QmlTypeRegistrar<DateTimeFormatter> s_dateTimeFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 3, 0,
                                                                          "DateTimeFormatter");

// Zero-pads to two digits; longer values stay whole, so 125 gives "125".
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

DateTimeFormatter::DateTimeFormatter(QObject *parent)
    : QObject(parent)
{ }

QString DateTimeFormatter::format(const QDateTime &dt, const QString &dtFormat) const
{
    // The Gregorian calendar is named explicitly, whatever the system default.
    return dt.toString(dtFormat, QCalendar(QCalendar::System::Gregorian));
}

QString DateTimeFormatter::format(const QTime &t, const QString &tFormat) const
{
    return t.toString(tFormat);
}

QString DateTimeFormatter::format(const QTime &t, Format f) const
{
    // An invalid time reads as zero, which is "00:00" in the default format.
    return formatDuration(t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0, f);
}

QString DateTimeFormatter::format(const QDateTime &t, Format f) const
{
    return format(t.time(), f);
}

QString DateTimeFormatter::formatSeconds(int seconds, Format f) const
{
    return formatDuration(qMax(seconds, 0), f);
}

QString DateTimeFormatter::formatDuration(qint64 seconds, Format f) const
{
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    // Worked example, 3725 s: h 1, m 2, s 5. This gives "01:02:05", "62 min" or "62:05".
    switch (f) {
    case FormatHFloating:
        if (h > 0)
            return QStringLiteral("%1:%2:%3").arg(twoDigits(h), twoDigits(m), twoDigits(s));
        return QStringLiteral("%1:%2").arg(twoDigits(m), twoDigits(s));
    case FormatHMFloating:
        if (h > 0 || m > 0)
            return tr("%1 min").arg(h * 60 + m);
        return tr("%1 sec").arg(s);
    case FormatMOnly:
        return QStringLiteral("%1:%2").arg(twoDigits(h * 60 + m), twoDigits(s));
    }
    qCWarning(lcQmlBinding).noquote() << Q_FUNC_INFO << "Unknown format" << int(f);
    return {};
}
