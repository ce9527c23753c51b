/*
 * Keeps the photos attached to a report, each a shared PhotoItem with its URL text, file name and
 * MD5 hex digest. addFiles tests each entry against the photo limit, the digests already attached
 * and the size limit. It then reads each accepted file for its digest and again for its preview,
 * and appends all new rows in one insertion. Photos are matched by content, not by path, so
 * remove() also hashes the file it is given. Each preview lives in PhotoImageContainer under the
 * digest and is dropped with its photo.
 */
#include "reportphotosmodel.h"

#include "photoimagecontainer.h"
#include "qmlbindinglog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>

namespace {

QString localFile(const QString &entry)
{
    // Entries are URL texts. Anything that is not a file: URL gives no local path, so opening it
    // fails.
    return QUrl(entry).toLocalFile();
}

} // namespace

ReportPhotosModel::ReportPhotosModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int ReportPhotosModel::rowCount(const QModelIndex &) const
{
    return int(m_photos.size());
}

QVariant ReportPhotosModel::data(const QModelIndex &index, int role) const
{
    // isValid also rules out a negative row.
    if (!index.isValid() || index.row() >= m_photos.size())
        return {};
    const PhotoItem &photo = *m_photos.at(index.row());
    switch (role) {
    case PathRole:
        return photo.path;
    case NameRole:
        return photo.name;
    case HashRole:
        return photo.hash;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReportPhotosModel::roleNames() const
{
    return {{PathRole, "path"}, {NameRole, "name"}, {HashRole, "hash"}};
}

QStringList ReportPhotosModel::list() const
{
    QStringList files;
    files.reserve(m_photos.size());
    for (const QSharedPointer<PhotoItem> &photo : m_photos)
        files << localFile(photo->path);
    return files;
}

bool ReportPhotosModel::checkFile(const QString &file) const
{
    QFile local(localFile(file));
    if (!local.open(QIODevice::ReadOnly)) {
        qCDebug(lcQmlBinding) << "bool ReportPhotosModel::checkFile(const QString &)"
                              << "can't open file:" << file;
        return false;
    }
    // The limit is inclusive: a file of exactly 3 * 1024 * 1024 = 3145728 bytes is still accepted.
    if (local.size() <= MaxFileSize)
        return true;
    qCDebug(lcQmlBinding) << "bool ReportPhotosModel::checkFile(const QString &)"
                          << "can't add large file:" << file;
    return false;
}

QString ReportPhotosModel::getHash(const QString &file) const
{
    QFile local(localFile(file));
    if (!local.open(QIODevice::ReadOnly)) {
        qCDebug(lcQmlBinding) << "QString ReportPhotosModel::getHash(const QString &) const"
                              << "can't open file:" << file;
        return {};
    }
    QCryptographicHash digest(QCryptographicHash::Md5);
    digest.addData(&local);
    // The digest covers the whole file. Its 32 hex digits are the photo's identity in this model
    // and the preview's key in the container.
    return QString::fromLatin1(digest.result().toHex());
}

QSharedPointer<ReportPhotosModel::PhotoItem> ReportPhotosModel::getPhotoItem(const QString &file) const
{
    const QString hash = getHash(file);
    // An unreadable file is no attached photo, whatever else failed to read.
    if (hash.isEmpty())
        return {};
    for (const QSharedPointer<PhotoItem> &photo : m_photos) {
        if (photo->hash == hash)
            return photo;
    }
    return {};
}

void ReportPhotosModel::storePreview(const QString &file, const QString &hash) const
{
    QImageReader reader(localFile(file));
    reader.setAutoTransform(true);
    reader.setQuality(70);
    QImage preview;
    // An image that cannot be decoded still becomes a photo: a null preview is stored under its
    // digest.
    if (!reader.canRead()) {
        qCWarning(lcQmlBinding) << "bool ReportPhotosModel::addFiles(const QStringList &)"
                                << "Can't read image file:" << file;
    } else {
        // KeepAspectRatioByExpanding makes the shorter side 200 and scales the longer side to
        // match, e.g. 4000x3000 becomes about 267x200. The preview therefore covers a 200x200
        // square.
        preview = reader.read().scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatioByExpanding,
                                       Qt::FastTransformation);
    }
    PhotoImageContainer::instance()->insertPhotoImage(hash, preview);
}

bool ReportPhotosModel::addFiles(const QStringList &files)
{
    // When the list is already full, the call reports overcount and still returns true, since
    // reaching the limit is no failure.
    if (m_photos.size() >= MaxPhotos) {
        Q_EMIT overcount();
        return true;
    }
    QList<QSharedPointer<PhotoItem>> added;
    bool refused = false;
    for (const QString &entry : files) {
        // Photos taken in this call count too. With 3 attached and 4 new readable files, two are
        // taken, and the loop stops with overcount at the third.
        if (m_photos.size() + added.size() >= MaxPhotos) {
            Q_EMIT overcount();
            break;
        }
        // A file with the same content as a photo attached before this call is skipped without any
        // signal.
        if (getPhotoItem(entry))
            continue;
        if (!checkFile(entry)) {
            refused = true;
            continue;
        }
        auto photo = QSharedPointer<PhotoItem>::create();
        photo->path = entry;
        photo->name = entry.split(QLatin1Char('/')).constLast();
        photo->hash = getHash(entry);
        added << photo;
        storePreview(entry, photo->hash);
    }
    if (!added.isEmpty()) {
        const int first = int(m_photos.size());
        // All new rows go in one insertion: with 2 attached and 3 added, rows 2 to 4.
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        m_photos << added;
        Q_EMIT countChanged(count());
        endInsertRows();
    } else {
        // countChanged is sent even when nothing was added.
        Q_EMIT countChanged(count());
    }
    if (refused)
        Q_EMIT oversize();
    return !refused;
}

bool ReportPhotosModel::addUrls(const QList<QUrl> &urls)
{
    QStringList files;
    files.reserve(urls.size());
    for (const QUrl &url : urls)
        files << url.toString();
    return addFiles(files);
}

void ReportPhotosModel::remove(const QString &file)
{
    const QSharedPointer<PhotoItem> photo = getPhotoItem(file);
    // indexOf of a null pointer finds no row, so a file that is not attached, or cannot be read,
    // removes nothing.
    const int row = int(m_photos.indexOf(photo));
    if (!photo || row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    PhotoImageContainer::instance()->removePhotoImage(photo->hash);
    m_photos.removeAt(row);
    Q_EMIT countChanged(count());
    endRemoveRows();
}

void ReportPhotosModel::clean()
{
    beginResetModel();
    m_photos.clear();
    Q_EMIT countChanged(0);
    PhotoImageContainer::instance()->clearPhotoImages();
    endResetModel();
}
