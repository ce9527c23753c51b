/*
 * Derives a record's cache file name and path from its id alone.
 */
#include "voicerecordfile.h"

#include <QStandardPaths>

namespace VoiceRecordFile {

QString fileNameFor(const QString &recordId)
{
    if (recordId.isEmpty())
        return {};
    QString name = recordId;
    if (!name.endsWith(QLatin1String(".mp3")))
        name += QLatin1String(".mp3");
    // Example: "a b/c" becomes "a b/c.mp3", then "a_b_c.mp3".
    name.replace(u' ', u'_');
    name.replace(u'/', u'_');
    return name;
}

QString pathFor(const QString &recordId)
{
    const QString name = fileNameFor(recordId);
    if (name.isEmpty())
        return {};
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u'/' + name;
}

} // namespace VoiceRecordFile
