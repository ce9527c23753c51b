/*
 * Turns starting at login on and off by writing or removing the user's XDG autostart desktop
 * entry, and reads the state back from that entry on each query instead of storing it.
 * isAutostartOn reads the entry through the DesktopEntry helpers. setAutostartOn and
 * setAutostartOff change the file and then emit autostartChanged with the state read back, so
 * listeners learn what the file now says even when the change failed.
 */
#include "autostarthelper.h"

#include "applog.h"
#include "desktopentry.h"

#include <QCoreApplication>
#include <QFile>

AutostartHelper *AutostartHelper::instance()
{
    // Lives to the end of the process, like the settings screens that use it.
    static AutostartHelper *helper = new AutostartHelper;
    return helper;
}

bool AutostartHelper::isAutostartOn() const
{
    const QString path = DesktopEntry::autostartPath();
    if (!QFile::exists(path))
        return false;
    // An entry with Hidden=true or X-GNOME-Autostart-enabled=false exists but is disabled, so it
    // reads as off.
    if (DesktopEntry::readKey(path, QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    if (DesktopEntry::readKey(path, QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return false;
    // The exact program: a sibling installation is not this program.
    return DesktopEntry::execProgram(DesktopEntry::readKey(path, QStringLiteral("Exec")))
        == QCoreApplication::applicationFilePath();
}

void AutostartHelper::setAutostart(bool on)
{
    if (on)
        setAutostartOn();
    else
        setAutostartOff();
}

void AutostartHelper::setAutostartOn()
{
    // %1 gets the program path in Exec quoting, with % doubled so it is not read as a field code.
    const QString content =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Zel Phone\n"
                       "Exec=%1\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(DesktopEntry::quotedExecArgument(QCoreApplication::applicationFilePath()));
    // writeFile creates the autostart folder and replaces the entry atomically; a failure is only
    // logged.
    if (!DesktopEntry::writeFile(DesktopEntry::autostartPath(), content.toUtf8()))
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "cannot write" << DesktopEntry::autostartPath();
    emit autostartChanged(isAutostartOn());
}

void AutostartHelper::setAutostartOff()
{
    // An entry that is disabled or starts another program is left in place, and then no signal is
    // emitted.
    if (!isAutostartOn())
        return;
    if (!QFile::remove(DesktopEntry::autostartPath()))
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "cannot remove" << DesktopEntry::autostartPath();
    emit autostartChanged(isAutostartOn());
}
