#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

// One row of the settings table in memory.
struct SettingValue
{
    // The row's sid in the table; below 1 while the row was never stored.
    int sid = 0;
    // Written in memory and not yet stored by the database thread.
    bool changed = false;
    QVariant value;
    // Counts the writes of this row in this process. A stored copy that comes
    // back from the database thread is taken over only when no later write
    // happened meanwhile.
    quint64 revision = 0;
};

// Every settings row by key text (column sname), in key order.
using SettingsMap = QMap<QString, SettingValue>;

// One audio codec preference, kept in the key "codecPriority".
typedef struct _Codec_t
{
    QString name;
    int priority = 0;
    bool enabled = false;

    bool operator<(const _Codec_t &other) const { return priority < other.priority; }
    bool operator==(const _Codec_t &other) const
    {
        return name == other.name && priority == other.priority && enabled == other.enabled;
    }
} Codec_t;

Q_DECLARE_METATYPE(SettingValue)
Q_DECLARE_METATYPE(Codec_t)
