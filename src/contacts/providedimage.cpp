/*
 * Works out the size image providers draw at and builds their fallback and stretched pictures at
 * it.
 */
#include "providedimage.h"

namespace ProvidedImage {

QSize targetSize(const QSize &requestedSize)
{
    // Any negative edge, as in (-1, -1), falls back to 300 x 300; (0, 40) is kept and makes
    // missing() return a null image.
    if (requestedSize.width() >= 0 && requestedSize.height() >= 0)
        return requestedSize;
    return {DefaultSide, DefaultSide};
}

QImage missing(const QSize &requestedSize)
{
    const QSize size = targetSize(requestedSize);
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage scaled(const QImage &picture, const QSize &requestedSize)
{
    return picture.scaled(targetSize(requestedSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ProvidedImage
