#include "contactsthumbimageprovider.h"

#include "thumbscontainer.h"

ContactsThumbImageProvider::ContactsThumbImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage ContactsThumbImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = ThumbsContainer::instance()->thumb(Model::Contacts::identityFromText(id));
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
