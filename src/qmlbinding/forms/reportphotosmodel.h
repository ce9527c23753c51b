#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>

// The pictures a user attaches to a problem report: at most MaxPhotos files,
// each at most MaxFileSize bytes, told apart by the MD5 digest of their
// content. A small preview of each waits in PhotoImageContainer under that
// digest for the "photoImage" image provider. Entries are URL texts; only
// local files ("file:") can be read. Lives and works in the GUI thread: the
// two limits bound the reading done there.
class ReportPhotosModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int MaxPhotos = 5;
    static constexpr qint64 MaxFileSize = 3 * 1024 * 1024;
    static constexpr int PreviewSize = 200;

    enum Roles {
        PathRole = Qt::UserRole + 2,
        NameRole,
        HashRole,
    };

    struct PhotoItem
    {
        QString path;
        QString name;
        QString hash;
    };

    explicit ReportPhotosModel(QObject *parent = nullptr);

    int count() const { return int(m_photos.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The local paths of the attached files, in the order they were added.
    QStringList list() const;

    // false when a file was refused (unreadable or too large); reaching the
    // limit is no failure.
    Q_INVOKABLE bool addFiles(const QStringList &files);
    Q_INVOKABLE bool addUrls(const QList<QUrl> &urls);
    // Removes the photo with the same content as the file named.
    Q_INVOKABLE void remove(const QString &file);
    Q_INVOKABLE void clean();

Q_SIGNALS:
    void countChanged(int count);
    void oversize();
    void overcount();

private:
    bool checkFile(const QString &file) const;
    QString getHash(const QString &file) const;
    QSharedPointer<PhotoItem> getPhotoItem(const QString &file) const;
    void storePreview(const QString &file, const QString &hash) const;

    QList<QSharedPointer<PhotoItem>> m_photos;
};
