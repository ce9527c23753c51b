#include "safethreadpixmaphashimageprovider.h"

#include <QHash>
#include <QMutex>

namespace {
QMutex s_mutex;
QHash<QString, QImage> s_images;
} // namespace

SafeThreadPixmapHashImageProvider::SafeThreadPixmapHashImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

void SafeThreadPixmapHashImageProvider::insert(const QString &key, const QImage &image)
{
    QMutexLocker locker(&s_mutex);
    s_images.insert(key, image);
}

void SafeThreadPixmapHashImageProvider::remove(const QString &key)
{
    QMutexLocker locker(&s_mutex);
    s_images.remove(key);
}

QImage SafeThreadPixmapHashImageProvider::requestImage(const QString &id, QSize *size,
                                                       const QSize &requestedSize)
{
    QImage image;
    {
        QMutexLocker locker(&s_mutex);
        image = s_images.value(id);
    }
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
