#pragma once

#include <QQuickImageProvider>

// Serves "image://contactsThumb/<kind>;<id>": the contact's thumbnail from
// the cache, stretched to the requested size (300 x 300 when none). A contact
// without a thumbnail gets a transparent picture. The cache holds images, so
// QML may ask on any of its threads.
class ContactsThumbImageProvider : public QQuickImageProvider
{
public:
    ContactsThumbImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
