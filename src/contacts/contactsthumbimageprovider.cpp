/*
 * Answers thumbnail requests by reading the id as a contact identity and looking its image up in
 * ThumbsContainer.
 */
#include "contactsthumbimageprovider.h"

#include "providedimage.h"
#include "thumbscontainer.h"

ContactsThumbImageProvider::ContactsThumbImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage ContactsThumbImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QImage thumb = ThumbsContainer::instance()->getThumb(Model::Contacts::identityFromText(id));
    // A contact without a thumbnail gets ProvidedImage::missing; size reports the picture actually
    // returned.
    const QImage answer =
        thumb.isNull() ? ProvidedImage::missing(requestedSize) : ProvidedImage::scaled(thumb, requestedSize);
    if (size)
        *size = answer.size();
    return answer;
}
