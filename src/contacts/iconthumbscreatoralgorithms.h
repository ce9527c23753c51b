#pragma once

#include "model/contactidentity.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRunnable>

namespace IconThumbsCreatorAlgorithms {

// Edge of every contact thumbnail, in pixels.
constexpr int ThumbSide = 200;

// One thumbnail job on the global thread pool. Create it without parent,
// connect thumbReady (queued: the job is gone by the time it arrives) and
// call create(); the pool deletes it after run(). thumbReady is emitted on
// the pool thread once the thumbnail is in ThumbsContainer.
class ThumbCreator : public QObject, public QRunnable
{
    Q_OBJECT

public:
    ThumbCreator(const Model::Contacts::Identity &identity, QByteArray icon, QByteArray iconHash);

    void create();
    void run() override;

    // The avatar (base64 text of an image file) cropped to its centred square
    // and stretched to ThumbSide x ThumbSide. An avatar that is not a readable
    // image gives a fully transparent thumbnail, never uninitialised pixels.
    // Safe on any thread: it makes a QImage only.
    static QImage createThumb(const QByteArray &icon);

Q_SIGNALS:
    void thumbReady();

private:
    const Model::Contacts::Identity m_identity;
    const QByteArray m_icon;
    const QByteArray m_iconHash;
};

} // namespace IconThumbsCreatorAlgorithms
