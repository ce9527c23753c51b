#pragma once

#include <QQuickImageProvider>

// Serves "image://contactsThumb/<kind>;<id>" from the thumbnail cache. The
// cache holds images, so requests may run on QML's loader threads.
class ContactsThumbImageProvider : public QQuickImageProvider
{
public:
    ContactsThumbImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
