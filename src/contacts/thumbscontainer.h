#pragma once

#include "model/contactidentity.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>

// The process-wide cache of contact thumbnails, keyed by identity, each entry
// with the hash of the avatar it was made from.
//
// Thread contract: every member takes the cache's mutex, so the thumbnail jobs
// of the global thread pool, the image providers and the records may call it
// from any thread. Entries are QImage, never QPixmap: a pixmap may be made
// only on the GUI thread, so whoever needs one converts the image there.
class ThumbsContainer
{
public:
    static ThumbsContainer *instance();

    ThumbsContainer() = default;
    ThumbsContainer(const ThumbsContainer &) = delete;
    ThumbsContainer &operator=(const ThumbsContainer &) = delete;

    bool thumbForIdPresented(const Model::Contacts::Identity &identity) const;

    // The thumbnail, or a null image when the cache holds none for the identity.
    QImage getThumb(const Model::Contacts::Identity &identity) const;
    QByteArray thumbHash(const Model::Contacts::Identity &identity) const;

    // Stores (or replaces) the identity's entry.
    void insertThumb(const Model::Contacts::Identity &identity, const QImage &thumb, const QByteArray &hash);

    // Drops the identity's entry unless it was made from an avatar with this
    // same non-empty hash, so a known avatar version is not made again.
    void removeThumb(const Model::Contacts::Identity &identity, const QByteArray &hash);
    // Drops the identity's entry whatever it was made from.
    void removeThumb(const Model::Contacts::Identity &identity);

    void clearThumbs();

private:
    struct Entry
    {
        QImage thumb;
        QByteArray hash;
    };

    mutable QMutex m_mutex;
    QHash<Model::Contacts::Identity, Entry> m_entries;
};
