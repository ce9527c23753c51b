#include "iconthumbscreatoralgorithms.h"

#include "contactslog.h"
#include "thumbscontainer.h"

#include <QThreadPool>

namespace IconThumbsCreatorAlgorithms {

QImage makeThumb(const QByteArray &base64Icon)
{
    const QImage source = QImage::fromData(QByteArray::fromBase64(base64Icon));
    if (source.isNull()) {
        QImage transparent(ThumbSide, ThumbSide, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        return transparent;
    }
    const int side = qMin(source.width(), source.height());
    const QRect square((source.width() - side) / 2, (source.height() - side) / 2, side, side);
    return source.copy(square).scaled(ThumbSide, ThumbSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

ThumbCreator::ThumbCreator(const Model::Contacts::Identity &identity, QByteArray icon, QByteArray hash)
    : QObject(nullptr)
    , m_identity(identity)
    , m_icon(std::move(icon))
    , m_hash(std::move(hash))
{
    setAutoDelete(true);
}

void ThumbCreator::create()
{
    QThreadPool::globalInstance()->start(this);
}

void ThumbCreator::run()
{
    const QImage thumb = makeThumb(m_icon);
    ThumbsContainer::instance()->insertThumb(m_identity, thumb, m_hash);
    qCDebug(lcContacts) << Q_FUNC_INFO << "thumbnail ready for" << m_identity.first << m_identity.second;
    emit thumbReady();
}

} // namespace IconThumbsCreatorAlgorithms
