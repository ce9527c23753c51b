#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One finished usage event, as the funnel emits it.
struct EventData
{
    // Only the answer for an empty queue is empty.
    bool isEmpty = false;
    QString category;
    QString action;
    QString label;
    QVariant value;
    QVariantMap customValues;
};
