/*
 * Answers the image requests of QML by copying the picture stored under the id and scaling it to
 * the requested size, or making a placeholder picture of that size when no picture is stored.
 */
#include "safethreadpixmaphashimageprovider.h"

#include "providedimage.h"
#include "safethreadpixmaphash.h"

SafeThreadPixmapHashImageProvider::SafeThreadPixmapHashImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage SafeThreadPixmapHashImageProvider::requestImage(const QString &id, QSize *size,
                                                       const QSize &requestedSize)
{
    // A copy: the table's lock is not held while scaling.
    const QImage picture = SafeThreadPixmapHash::instance()->value(id);
    // A key with no stored picture, or one whose picture is null, gets the placeholder at the
    // requested size.
    const QImage answer = picture.isNull() ? ProvidedImage::missing(requestedSize)
                                           : ProvidedImage::scaled(picture, requestedSize);
    // The caller may pass no size pointer; when it passes one, it gets the size of the picture
    // actually returned.
    if (size)
        *size = answer.size();
    return answer;
}
