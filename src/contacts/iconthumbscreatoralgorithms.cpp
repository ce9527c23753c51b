/*
 * Makes contact thumbnails off the GUI thread. create() hands the job to the global pool; run()
 * decodes and crops the avatar, stores it in ThumbsContainer under the contact's identity with the
 * icon hash, then emits thumbReady.
 */
#include "iconthumbscreatoralgorithms.h"

#include "contactslog.h"
#include "imageconvertors.h"
#include "thumbscontainer.h"

#include <QThreadPool>

namespace IconThumbsCreatorAlgorithms {

ThumbCreator::ThumbCreator(const Model::Contacts::Identity &identity, QByteArray icon, QByteArray iconHash)
    : QObject(nullptr)
    , m_identity(identity)
    , m_icon(std::move(icon))
    , m_iconHash(std::move(iconHash))
{
    // The pool deletes the job after run(), so nothing may use it once create() has been called.
    setAutoDelete(true);
}

void ThumbCreator::create()
{
    // Queued at priority 0, the default.
    QThreadPool::globalInstance()->start(this, 0);
}

void ThumbCreator::run()
{
    const QImage thumb = createThumb(m_icon);
    ThumbsContainer::instance()->insertThumb(m_identity, thumb, m_iconHash);
    qCDebug(lcContacts) << Q_FUNC_INFO << "thumbnail ready for" << m_identity.first << m_identity.second;
    emit thumbReady();
}

QImage ThumbCreator::createThumb(const QByteArray &icon)
{
    const QImage source = ImageConvertors::base64ToImage(icon);
    if (source.isNull()) {
        QImage transparent(ThumbSide, ThumbSide, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        return transparent;
    }
    // The centred square of the shorter edge; halves round down.
    const int side = qMin(source.width(), source.height());
    // Example: a 300 x 200 picture gives side 200 and the square at (50, 0).
    const QRect square((source.width() - side) / 2, (source.height() - side) / 2, side, side);
    // The crop is already square, so ignoring the aspect ratio only scales it, without distortion.
    return source.copy(square).scaled(ThumbSide, ThumbSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace IconThumbsCreatorAlgorithms
