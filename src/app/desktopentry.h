#pragma once

#include <QString>
#include <QStringList>

// Freedesktop desktop-entry files of this program: the launcher entry that
// claims URL schemes and the autostart entry. Reads only the keys this
// program writes; everything else in a file is left alone.
namespace DesktopEntry {

// The desktop-file id without ".desktop".
QString applicationId();
QString fileName(); // applicationId() + ".desktop"

// $XDG_DATA_HOME/applications/<id>.desktop
QString launcherPath();
// $XDG_CONFIG_HOME/autostart/<id>.desktop
QString autostartPath();
// $XDG_CONFIG_HOME/mimeapps.list
QString mimeAppsListPath();

// The program as the first word of an Exec line, quoted where needed.
QString quotedExecArgument(const QString &argument);
// The program an Exec line starts; empty when the line cannot be read.
QString execProgram(const QString &execLine);

// The value of key in the [Desktop Entry] group of the file; null when missing.
QString readKey(const QString &path, const QString &key);

// Writes text to path atomically, creating the folder; false on failure.
bool writeFile(const QString &path, const QByteArray &content);

} // namespace DesktopEntry
