#pragma once

#include <QQuickImageProvider>

// Serves "image://photoImage/<key>": a problem-report photo from
// PhotoImageContainer as it was stored, whatever size QML asks for; a
// transparent picture of the requested size for a key without one.
class PhotoImageProvider : public QQuickImageProvider
{
public:
    PhotoImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
