/*
 * Parses a published checksum, and only a single line passes: text holding two checksums fails the
 * anchored match and yields empty.
 */
#include "packagechecksum.h"

#include <QRegularExpression>

QByteArray PackageChecksum::parseSha256(const QByteArray &published)
{
    static const QRegularExpression line(
        QStringLiteral("^([0-9A-Fa-f]{64})(?:[ \\t]+\\*?[^\\r\\n]*)?\\r?\\n?$"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(published.trimmed()));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}
