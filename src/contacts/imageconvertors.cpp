/*
 * Decodes the base64 text and lets QImage detect the file format from the bytes.
 */
#include "imageconvertors.h"

namespace ImageConvertors {

QImage base64ToImage(const QByteArray &base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64));
}

} // namespace ImageConvertors
