#pragma once

#include "model/contactidentity.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRunnable>

namespace IconThumbsCreatorAlgorithms {

// Edge of every contact thumbnail, in pixels.
constexpr int ThumbSide = 200;

// The avatar (Base64 text of an image file) cropped to its centred square and
// scaled to ThumbSide x ThumbSide. An avatar that is not a readable image
// gives a fully transparent thumbnail, never uninitialised pixels. Safe on any
// thread: it makes a QImage only.
QImage makeThumb(const QByteArray &base64Icon);

// One thumbnail job on the global thread pool. Create it without parent,
// connect thumbReady (queued) and call create(); the pool deletes it after
// run(). thumbReady is emitted on the pool thread once the thumbnail is in
// ThumbsContainer.
class ThumbCreator : public QObject, public QRunnable
{
    Q_OBJECT

public:
    ThumbCreator(const Model::Contacts::Identity &identity, QByteArray icon, QByteArray hash);

    void create();
    void run() override;

signals:
    void thumbReady();

private:
    const Model::Contacts::Identity m_identity;
    const QByteArray m_icon;
    const QByteArray m_hash;
};

} // namespace IconThumbsCreatorAlgorithms
