#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

// Dates and times by pattern, and call durations. Stateless.
class DateTimeFormatter : public QObject
{
    Q_OBJECT

public:
    enum Format {
        FormatHFloating = 0, // "mm:ss", or "hh:mm:ss" from one hour on
        FormatHMFloating = 1, // "%1 sec" under a minute, else "%1 min" (whole minutes)
        FormatMOnly = 2, // total minutes, at least two digits, then ":ss"
    };
    Q_ENUM(Format)

    explicit DateTimeFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QDateTime &dt, const QString &dtFormat) const;
    Q_INVOKABLE QString format(const QTime &t, const QString &tFormat) const;
    Q_INVOKABLE QString format(const QTime &t, DateTimeFormatter::Format f = FormatHFloating) const;
    // The duration held in the time part; the date is ignored.
    Q_INVOKABLE QString format(const QDateTime &t, DateTimeFormatter::Format f = FormatHFloating) const;
    // A call of a day or more keeps its whole length; a negative count reads 0.
    Q_INVOKABLE QString formatSeconds(int seconds, DateTimeFormatter::Format f = FormatHFloating) const;

private:
    QString formatDuration(qint64 seconds, Format f) const;
};
