#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

// The photos attached to a problem report, keyed by the hash text the
// report's photo list gives each, for the "photoImage" image provider.
//
// Thread contract: every member holds the mutex for its whole run, so the
// photo list and QML's image threads may use it at once. Photos are QImage,
// which any thread may make and read.
class PhotoImageContainer
{
public:
    static PhotoImageContainer *instance();

    PhotoImageContainer() = default;
    PhotoImageContainer(const PhotoImageContainer &) = delete;
    PhotoImageContainer &operator=(const PhotoImageContainer &) = delete;

    bool PhotoImagePresented(const QString &key) const;
    // A null image when the key has none.
    QImage getPhotoImage(const QString &key) const;
    void insertPhotoImage(const QString &key, const QImage &photo);
    void removePhotoImage(const QString &key);
    void clearPhotoImages();

private:
    mutable QMutex m_mutex;
    QHash<QString, QImage> m_photos;
};
