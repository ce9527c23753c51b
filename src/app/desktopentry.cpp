/*
 * Builds the paths of the program's desktop-entry files from the XDG locations, quotes and
 * unquotes the program of an Exec line, reads one key from the [Desktop Entry] group, and writes
 * files atomically. execProgram reverses what quotedExecArgument writes, so a stored Exec value
 * can be compared with the running program's path.
 */
#include "desktopentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Compared with the whole trimmed header line, so only this exact group counts.
const QString kDesktopEntryGroup = QStringLiteral("[Desktop Entry]");
// Characters that force quoting of an Exec argument.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
} // namespace

namespace DesktopEntry {

QString applicationId()
{
    return QStringLiteral("zelphone");
}

QString fileName()
{
    return applicationId() + QStringLiteral(".desktop");
}

QString launcherPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications/") + fileName();
}

QString autostartPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/") + fileName();
}

QString mimeAppsListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/mimeapps.list");
}

// Example: /opt/Zel Phone/zel contains a space and comes out as "/opt/Zel Phone/zel" in double
// quotes; a path with no reserved character only gets its % doubled.
QString quotedExecArgument(const QString &argument)
{
    QString escaped = argument;
    // % is doubled whether or not quotes follow, because Exec reads a single % as the start of a
    // field code such as %u.
    escaped.replace(u'%', QStringLiteral("%%"));
    const bool needsQuotes =
        std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return kReserved.contains(c); });
    if (!needsQuotes)
        return escaped;
    QString quoted;
    for (const QChar c : std::as_const(escaped)) {
        // These four keep a special meaning inside double quotes in Exec quoting, so each gets a
        // backslash before it.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The value itself is a desktop-entry string, where a backslash is
    // written twice.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

QString execProgram(const QString &execLine)
{
    // Undo the string-level escapes, then the Exec quoting.
    QString line;
    // Each pair of backslashes becomes one; a lone backslash is kept as it is.
    for (int i = 0; i < execLine.size(); ++i) {
        if (execLine.at(i) == u'\\' && i + 1 < execLine.size() && execLine.at(i + 1) == u'\\')
            ++i;
        line += execLine.at(i);
    }
    line = line.trimmed();
    QString program;
    if (line.startsWith(u'"')) {
        int i = 1;
        // A backslash takes the next character literally, so an escaped quote does not end the
        // program.
        for (; i < line.size() && line.at(i) != u'"'; ++i) {
            if (line.at(i) == u'\\' && i + 1 < line.size())
                ++i;
            program += line.at(i);
        }
        // Reaching the end means no closing quote was found.
        if (i >= line.size())
            return QString(); // unterminated quote
    } else {
        // Without quotes the program ends at the first space; everything after it is arguments.
        program = line.section(u' ', 0, 0);
    }
    // Undoes the doubling of quotedExecArgument: a%%b becomes a%b.
    program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return program;
}

QString readKey(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inGroup = false;
    const QString prefix = key + u'=';
    // A desktop file is a few dozen lines; the bound keeps a hostile one cheap.
    for (int lineCount = 0; !file.atEnd() && lineCount < 10000; ++lineCount) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A header switches groups; only key=value lines inside [Desktop Entry] match, the first
        // match wins, and a space before the = keeps a line from matching.
        if (line.startsWith(u'['))
            inGroup = (line == kDesktopEntryGroup);
        else if (inGroup && line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

} // namespace DesktopEntry
