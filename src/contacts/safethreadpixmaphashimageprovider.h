#pragma once

#include <QQuickImageProvider>

// Serves "image://pixmap/<key>": the pictures of SafeThreadPixmapHash (the
// own avatar under "avatar"), stretched to the requested size (300 x 300 when
// none); a transparent picture for a key without one.
class SafeThreadPixmapHashImageProvider : public QQuickImageProvider
{
public:
    SafeThreadPixmapHashImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
