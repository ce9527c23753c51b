#pragma once

#include <QFile>
#include <QString>

// The bytes of one download on their way to the destination: kept beside it
// as "<destination>.part" until they are complete and checked, then moved into
// place in one step, so a partly written file never carries the destination's
// name. A download that breaks off may keep its part, and the next download to
// the same destination goes on after what it holds.
class PartialDownloadFile
{
public:
    explicit PartialDownloadFile(const QString &destination);
    ~PartialDownloadFile();

    static QString partPath(const QString &destination);

    QString destination() const { return m_destination; }
    // Opens the part for writing after what it already holds.
    bool open();
    // Drops what the part holds; writing starts again at its beginning.
    bool restart();
    qint64 size() const { return m_size; }
    bool write(const QByteArray &data);
    // Lower-case hexadecimal SHA-256 of everything written, read back from the part.
    QByteArray sha256();
    // Moves the complete part to the destination, replacing a file there only
    // when overwrite is set.
    bool commit(bool overwrite);
    // Closes the part and removes it.
    void discard();
    // Closes the part and leaves it for a later download to go on with.
    void keep();

    QString errorString() const { return m_errorString; }

private:
    QString m_destination;
    QFile m_part;
    qint64 m_size = 0;
    QString m_errorString;
};
