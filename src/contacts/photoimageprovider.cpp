/*
 * Answers QML image requests by key from PhotoImageContainer, falling back to
 * ProvidedImage::missing().
 */
#include "photoimageprovider.h"

#include "photoimagecontainer.h"
#include "providedimage.h"

PhotoImageProvider::PhotoImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage PhotoImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QImage photo = PhotoImageContainer::instance()->getPhotoImage(id);
    const QImage answer = photo.isNull() ? ProvidedImage::missing(requestedSize) : photo;
    // size may be null; when given, it gets the answer's real size, which for a stored photo can
    // differ from requestedSize.
    if (size)
        *size = answer.size();
    return answer;
}
