#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

// The demo company's calls: a fixed number per workplace, spread over the
// days before the company was made (Moscow time, as the server keeps it),
// every third one recorded. Pages are asked for as the web API asks: a
// period, numbers, durations, a limit and an offset; newest first.
class DemoCallHistory
{
public:
    struct Workplace
    {
        qint64 id = 0;
        QString number;
    };

    DemoCallHistory(const QJsonObject &settings, const QList<Workplace> &workplaces, const QDateTime &now);

    // workplaceId: only that workplace's calls; 0 for every workplace's.
    QJsonObject page(const QJsonObject &params, qint64 workplaceId) const;
    // The download address of a recording is a path of the stand-in itself
    // (under recordingsPath), so a client can fetch the file on loopback.
    QJsonObject recording(const QJsonObject &params, const QUrl &standInAddress) const;
    bool hasRecording(const QString &recordId) const;
    // The record id a path of recordingsPath names; empty for another path.
    static QString recordIdOfPath(const QString &path);
    static constexpr QLatin1String recordingsPath {"/demo/records/"};

private:
    struct Call
    {
        qint64 workplaceId;
        QJsonObject record;
        QDateTime start; // Moscow wall-clock time
    };

    QList<Call> m_calls;
};
