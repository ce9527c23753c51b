/*
 * Stores the own avatar in the shared pixmap table under AvatarKey. installWithConvertion()
 * decodes the base64 text on the global thread pool and a watcher stores the result; install(),
 * uninstall() and presented() write, drop and check that one entry directly.
 */
#include "avatartoimageproviderinstaller.h"

#include "imageconvertors.h"
#include "safethreadpixmaphash.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

const QString AvatarToImageProviderInstaller::AvatarKey = QStringLiteral("avatar");

AvatarToImageProviderInstaller::AvatarToImageProviderInstaller(QObject *parent)
    : QObject(parent)
{ }

void AvatarToImageProviderInstaller::installWithConvertion(const QByteArray &base64)
{
    // The watcher lives in this thread, so the store and installed() happen here.
    auto *watcher = new QFutureWatcher<QImage>;
    // Connected first and direct, so the picture is in the table before the next connection emits
    // installed().
    connect(
        watcher, &QFutureWatcher<QImage>::finished, watcher, [watcher] { install(watcher->result()); },
        Qt::DirectConnection);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, &AvatarToImageProviderInstaller::installed);
    // deleteLater is connected last, so the watcher outlives its other finished handlers.
    connect(watcher, &QFutureWatcher<QImage>::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(
        QtConcurrent::run(QThreadPool::globalInstance(), &ImageConvertors::base64ToImage, base64));
}

void AvatarToImageProviderInstaller::install(const QImage &avatar)
{
    SafeThreadPixmapHash::instance()->insert(AvatarKey, avatar);
}

void AvatarToImageProviderInstaller::uninstall()
{
    SafeThreadPixmapHash::instance()->remove(AvatarKey);
}

bool AvatarToImageProviderInstaller::presented()
{
    return SafeThreadPixmapHash::instance()->contains(AvatarKey);
}
