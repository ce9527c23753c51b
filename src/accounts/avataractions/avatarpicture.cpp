/*
 * Turns a picture file into the base64 PNG text uploaded as an avatar. It applies the optional
 * mirror, then the crop, then the width limit, then the rotation. A file that cannot be read gives
 * an empty result.
 */
#include "avatarpicture.h"

#include "avataractionslog.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTransform>
#include <QUrl>

namespace Interactor::Action {

QByteArray loadImageAndConvertToPngToBase64(const QString &location, QRect rect, double angle, bool mirror)
{
    // A location that is not a local file URL yields an empty path, so the read fails and an empty
    // array is returned.
    QImageReader reader(QUrl(location).toLocalFile());
    reader.setAutoDetectImageFormat(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcAvatarActions).noquote() << Q_FUNC_INFO << location << "load failed";
        return {};
    }
    if (mirror)
        image = image.mirrored(true, false);
    // The rect is taken in the coordinates of the already mirrored image, because mirroring comes
    // first.
    if (!rect.isNull())
        image = image.copy(rect);
    if (image.width() > AvatarMaxWidth)
        image = image.scaledToWidth(AvatarMaxWidth, Qt::FastTransformation);
    // The width limit is not applied again: a turned picture may be wider.
    if (angle > 0)
        image = image.transformed(QTransform().rotate(angle), Qt::FastTransformation);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

} // namespace Interactor::Action
