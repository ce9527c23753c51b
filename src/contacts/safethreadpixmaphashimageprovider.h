#pragma once

#include <QImage>
#include <QQuickImageProvider>

// Serves "image://pixmap/<key>": pictures that any thread publishes under a
// key. They are kept as images, which unlike pixmaps may be made and read
// outside the GUI thread; every access takes one lock.
class SafeThreadPixmapHashImageProvider : public QQuickImageProvider
{
public:
    SafeThreadPixmapHashImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static void insert(const QString &key, const QImage &image);
    static void remove(const QString &key);
};
