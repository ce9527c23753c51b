#pragma once

#include <QQuickImageProvider>

// Serves "image://photoImage/<path>": a photo from a local file, turned
// upright and scaled to the requested size.
class PhotoImageProvider : public QQuickImageProvider
{
public:
    PhotoImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
