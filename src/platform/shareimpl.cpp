#include "platformlog.h"
#include "shareimplbase.h"

#include <QDesktopServices>

namespace Platform::Private::Common {

bool ShareImpl::checkMimeTypeView(const QString &)
{
    return true;
}

bool ShareImpl::checkMimeTypeEdit(const QString &)
{
    return true;
}

void ShareImpl::share(const QString &, const QUrl &)
{
    qCWarning(lcPlatform).noquote() << Q_FUNC_INFO << "not implemented";
}

void ShareImpl::sendFile(const QString &filePath, const QString &title, const QString &mimeType,
                         int requestId, const QString &, const QString &)
{
    // No desktop sharing service: the file opens where the user can pass it on.
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << title << filePath;
    viewFile(filePath, title, mimeType, requestId);
}

void ShareImpl::viewFile(const QString &filePath, const QString &title, const QString &, int)
{
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << title << filePath;
    // A file the desktop cannot open is left alone: there is nobody to tell.
    QDesktopServices::openUrl(fileUrl(filePath));
}

void ShareImpl::editFile(const QString &filePath, const QString &title, const QString &mimeType,
                         int requestId)
{
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << title << filePath;
    viewFile(filePath, title, mimeType, requestId);
}

void ShareImpl::checkPendingIntents(const QString &) { }

QUrl ShareImpl::fileUrl(const QString &filePath)
{
    if (filePath.startsWith(QLatin1String("file://")))
        return QUrl(filePath);
    return QUrl::fromLocalFile(filePath);
}

} // namespace Platform::Private::Common
