#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

namespace Interactor::Action {

// Widest picture uploaded as an avatar, in pixels.
constexpr int AvatarMaxWidth = 375;

// The picture file behind location (a file URL text) as the avatar is
// uploaded: turned upright by its orientation tag, mirrored left to right
// when asked, cropped to rect (in the coordinates after that; a null rect
// crops nothing), scaled down to AvatarMaxWidth when wider, rotated by a
// positive angle in degrees, encoded as PNG and given as base64 text. Empty
// when the file cannot be read. Runs on any thread: it touches only its own
// image.
QByteArray loadImageAndConvertToPngToBase64(const QString &location, QRect rect, double angle, bool mirror);

} // namespace Interactor::Action
