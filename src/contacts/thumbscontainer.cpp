/*
 * Keeps a process-wide table of contact thumbnails keyed by identity, each stored together with
 * the hash of the avatar it came from. Every member locks the one mutex before it reads or changes
 * the table, so each call sees and leaves a whole entry. The hash lets callers keep a thumbnail
 * whose avatar they already know.
 */
#include "thumbscontainer.h"

#include <QMutexLocker>

ThumbsContainer *ThumbsContainer::instance()
{
    // A function-local static is built on the first call, and C++ makes that construction happen
    // once even when several threads call at the same time.
    static ThumbsContainer container;
    return &container;
}

bool ThumbsContainer::thumbForIdPresented(const Model::Contacts::Identity &identity) const
{
    const QMutexLocker locker(&m_mutex);
    return m_entries.contains(identity);
}

QImage ThumbsContainer::getThumb(const Model::Contacts::Identity &identity) const
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_entries.constFind(identity);
    return it == m_entries.cend() ? QImage() : it->thumb;
}

QByteArray ThumbsContainer::thumbHash(const Model::Contacts::Identity &identity) const
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_entries.constFind(identity);
    return it == m_entries.cend() ? QByteArray() : it->hash;
}

void ThumbsContainer::insertThumb(const Model::Contacts::Identity &identity, const QImage &thumb,
                                  const QByteArray &hash)
{
    const QMutexLocker locker(&m_mutex);
    m_entries.insert(identity, Entry {thumb, hash});
}

void ThumbsContainer::removeThumb(const Model::Contacts::Identity &identity, const QByteArray &hash)
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_entries.find(identity);
    if (it == m_entries.end())
        return;
    // An empty hash always drops the entry. A non-empty hash keeps it only on an exact match: an
    // entry made from hash "a1" survives removeThumb(id, "a1") but is dropped by removeThumb(id,
    // "b2").
    if (!hash.isEmpty() && it->hash == hash)
        return;
    m_entries.erase(it);
}

void ThumbsContainer::removeThumb(const Model::Contacts::Identity &identity)
{
    const QMutexLocker locker(&m_mutex);
    m_entries.remove(identity);
}

void ThumbsContainer::clearThumbs()
{
    const QMutexLocker locker(&m_mutex);
    m_entries.clear();
}
