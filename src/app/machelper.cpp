/*
 * Registers the program as the handler of the tel, callto and sip URL schemes. It writes the
 * launcher desktop entry listing the schemes' MIME types, then makes that entry the default and
 * the first added association for each scheme in the user's mimeapps.list. isDefaultUrlHandler
 * checks the same list together with the launcher file's existence.
 */
#include "machelper.h"

#include "applog.h"
#include "desktopentry.h"
#include "mimeappslist.h"

#include <QCoreApplication>
#include <QFile>

struct MacHelperHolder
{
    MacHelper helper;
};

MacHelper *MacHelper::instance()
{
    // A function-local static: built on first use, destroyed at process exit.
    static MacHelperHolder holder;
    return &holder.helper;
}

QStringList MacHelper::urlSchemes()
{
    return {QStringLiteral("tel"), QStringLiteral("callto"), QStringLiteral("sip")};
}

namespace {
QString schemeKey(const QString &scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme;
}
} // namespace

bool MacHelper::writeLauncher() const
{
    QStringList mimeTypes;
    for (const QString &scheme : urlSchemes())
        mimeTypes << schemeKey(scheme);
    // %u after the program has the desktop pass the opened URL as an argument; MimeType becomes
    // x-scheme-handler/tel;x-scheme-handler/callto;x-scheme-handler/sip; with the closing
    // semicolon.
    const QString content =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Zel Phone\n"
                       "Comment=Business softphone\n"
                       "Exec=%1 %u\n"
                       "Terminal=false\n"
                       "Categories=Network;Telephony;\n"
                       "MimeType=%2;\n")
            .arg(DesktopEntry::quotedExecArgument(QCoreApplication::applicationFilePath()),
                 mimeTypes.join(u';'));
    const QByteArray bytes = content.toUtf8();
    QFile existing(DesktopEntry::launcherPath());
    // An identical launcher is not rewritten; a missing or unreadable file falls through to the
    // write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    return DesktopEntry::writeFile(DesktopEntry::launcherPath(), bytes);
}

void MacHelper::setUrlHandlers()
{
    qCDebug(lcApp).noquote() << Q_FUNC_INFO << "registering URL handlers";
    // Without the launcher file nothing in mimeapps.list is changed, so no association names an
    // entry that does not exist.
    if (!writeLauncher()) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "cannot write" << DesktopEntry::launcherPath();
        return;
    }
    MimeAppsList list(DesktopEntry::mimeAppsListPath());
    const QString id = DesktopEntry::fileName();
    for (const QString &scheme : urlSchemes()) {
        const QString key = schemeKey(scheme);
        // The default becomes this program alone; any other default for the scheme is dropped.
        list.setValues(MimeAppsList::kDefaultApplications, key, {id});
        QStringList added = list.values(MimeAppsList::kAddedAssociations, key);
        // Removing and then prepending moves this program to the front without a duplicate and
        // keeps the other added applications in their order.
        added.removeAll(id);
        added.prepend(id);
        list.setValues(MimeAppsList::kAddedAssociations, key, added);
    }
    if (!list.save())
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "cannot write" << DesktopEntry::mimeAppsListPath();
}

bool MacHelper::isDefaultUrlHandler(const QString &scheme) const
{
    const QStringList defaults = MimeAppsList(DesktopEntry::mimeAppsListPath())
                                     .values(MimeAppsList::kDefaultApplications, schemeKey(scheme));
    // Only the first default counts, and the launcher file must also exist.
    return !defaults.isEmpty() && defaults.constFirst() == DesktopEntry::fileName()
        && QFile::exists(DesktopEntry::launcherPath());
}
