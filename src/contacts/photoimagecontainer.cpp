/*
 * Keeps one process-wide table of photos by key; each member takes m_mutex before touching the
 * hash, and images leave it as QImage copies.
 */
#include "photoimagecontainer.h"

#include <QMutexLocker>

PhotoImageContainer *PhotoImageContainer::instance()
{
    // A function-local static, made on first call; C++ makes that first initialisation
    // thread-safe.
    static PhotoImageContainer container;
    return &container;
}

bool PhotoImageContainer::PhotoImagePresented(const QString &key) const
{
    const QMutexLocker locker(&m_mutex);
    return m_photos.contains(key);
}

QImage PhotoImageContainer::getPhotoImage(const QString &key) const
{
    const QMutexLocker locker(&m_mutex);
    return m_photos.value(key);
}

void PhotoImageContainer::insertPhotoImage(const QString &key, const QImage &photo)
{
    const QMutexLocker locker(&m_mutex);
    m_photos.insert(key, photo);
}

void PhotoImageContainer::removePhotoImage(const QString &key)
{
    const QMutexLocker locker(&m_mutex);
    m_photos.remove(key);
}

void PhotoImageContainer::clearPhotoImages()
{
    const QMutexLocker locker(&m_mutex);
    m_photos.clear();
}
