#pragma once

#include <QByteArray>
#include <QImage>

namespace ImageConvertors {

// The picture whose file is given as base64 text (an avatar as the web API
// sends it), the format read from the data; a null image when the bytes are
// no image. Safe on any thread: it makes a QImage, never a QPixmap.
QImage base64ToImage(const QByteArray &base64);

} // namespace ImageConvertors
