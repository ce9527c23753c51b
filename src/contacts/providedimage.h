#pragma once

#include <QImage>
#include <QSize>

// What the image providers share in answering QML.
namespace ProvidedImage {

// Edge of a picture QML asks for without a size.
constexpr int DefaultSide = 300;

// The size to draw: the requested one when neither edge is negative, else
// DefaultSide x DefaultSide.
QSize targetSize(const QSize &requestedSize);

// The answer for a picture that is not there: fully transparent, of the
// target size (null for an empty size), so QML never shows stale pixels.
QImage missing(const QSize &requestedSize);

// The picture stretched to the target size, smoothly.
QImage scaled(const QImage &picture, const QSize &requestedSize);

} // namespace ProvidedImage
