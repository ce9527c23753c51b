/*
 * Names, recognises and clears update packages from a file-name template with %N place-markers.
 * isPackageFile() builds an anchored expression from the template: literal text escaped, %1 as
 * digits, dots and plus signs, any other marker as word characters, dots, plus and minus, then an
 * optional ".part". removeOtherPackages() deletes only names that match it.
 */
#include "updatesfolder.h"

#include "partialdownloadfile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QRegularExpression &placeMarker()
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    return marker;
}

} // namespace

bool UpdatesFolder::isPackageFile(const QString &fileName, const QString &fileNameTemplate)
{
    QString pattern;
    qsizetype copied = 0;
    bool hasLiteral = false;
    QRegularExpressionMatchIterator markers = placeMarker().globalMatch(fileNameTemplate);
    while (markers.hasNext()) {
        const QRegularExpressionMatch marker = markers.next();
        const QString literal = fileNameTemplate.mid(copied, marker.capturedStart() - copied);
        hasLiteral = hasLiteral || !literal.isEmpty();
        pattern += QRegularExpression::escape(literal);
        // For example, "app-%1.deb" becomes app\-[\d.+]+\.deb(\.part)?, so "app-2.1.deb.part"
        // matches and "app-beta.deb" does not.
        pattern += marker.captured(1) == u'1' ? QStringLiteral("[\\d.+]+") : QStringLiteral("[\\w.+-]*");
        copied = marker.capturedEnd();
    }
    const QString tail = fileNameTemplate.mid(copied);
    hasLiteral = hasLiteral || !tail.isEmpty();
    // A template of place-markers alone would call any file ours.
    if (!hasLiteral)
        return false;
    pattern += QRegularExpression::escape(tail) + QStringLiteral("(\\.part)?");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(fileName).hasMatch();
}

QStringList UpdatesFolder::removeOtherPackages(const QString &folder, const QString &fileNameTemplate,
                                               const QString &keep)
{
    QStringList failed;
    const QString keepPart = QFileInfo(PartialDownloadFile::partPath(keep)).fileName();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name == keep || name == keepPart || !isPackageFile(name, fileNameTemplate))
            continue;
        if (!QFile::remove(entry.filePath()))
            failed.append(name);
    }
    return failed;
}

QString UpdatesFolder::packageFileName(const QString &fileNameTemplate, const QString &version,
                                       const QString &extension)
{
    // Each arg() fills the lowest-numbered marker still left, so "p-%1%2" with "1.2" and ".deb"
    // gives "p-1.2.deb". Checking for a marker first keeps arg() from running on a template that
    // has none.
    QString name =
        fileNameTemplate.contains(placeMarker()) ? fileNameTemplate.arg(version) : fileNameTemplate;
    if (name.contains(placeMarker()))
        name = name.arg(extension);
    return name;
}
