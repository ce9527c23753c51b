#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// What the call-history pages ask the web API for and what they get back.
// Plain values: a filter is shared read-only with the request that sends it.

// The cloud call history of the own workplace.
struct CallsHistoryFilter
{
    QDateTime dateFrom; // invalid: 30 days back
    QDateTime dateTo; // invalid: now
    QString number;
    QString customerNumber;
    int callType = 0; // 0: every type, and no status filter
    QList<int> statuses;
    int durationFrom = -1; // seconds; -1: none
    int durationTo = -1;
    int offset = 0; // records to skip
};

// The company's call records.
struct RecordsHistoryFilter
{
    QDate dateFrom;
    QDate dateTo;
    QString workplaceId; // only for the administrator's list
    QString number;
    QString customerNumber;
    int callType = 0;
    QList<int> statuses;
    int durationFrom = -1;
    int durationTo = -1;
    int offset = 0;
};

// One call of the cloud call history.
struct CloudCallHistoryItem
{
    QString callType;
    QString cli;
    QString cld;
    int duration = 0; // seconds
    QDateTime timestamp;
    QString rid; // the recording's id; empty without one
    QString id;
    QString status;
};
using CloudCallHistoryItemPtr = QSharedPointer<CloudCallHistoryItem>;

// One call of the company's call records. The names are filled by the
// caller, which knows the contacts; the locations are not reported.
struct RecordsHistoryItem
{
    QString callType;
    QString service;
    QString userName;
    QString userNumber;
    int userNumberLocation = 0;
    QString outName;
    QString outNumber;
    int outNumberLocation = 0;
    int duration = 0;
    QDateTime startTime;
    QString recordId;
};
using RecordsHistoryItemPtr = QSharedPointer<RecordsHistoryItem>;

Q_DECLARE_METATYPE(CloudCallHistoryItemPtr)
Q_DECLARE_METATYPE(RecordsHistoryItemPtr)
