#pragma once

#include <QFile>
#include <QMutex>
#include <QTextStream>

#include <memory>

// The log file of this run, named after the application and the time the
// first message arrived. A run that writes more than one file's bound goes on
// in a new file (with a part number after the time), and every new file
// removes the program's files beyond the newest few: a run that logs without
// end keeps at most kKeptFiles files of kMaxFileBytes and a line. The run's
// first file, with the start-up a problem report needs, and the file being
// written are always among them.
class DestinationFile
{
public:
    static constexpr int kKeptFiles = 8;
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    explicit DestinationFile(qint64 maxFileBytes = kMaxFileBytes);
    ~DestinationFile();

    // Keeps this run's first file, the current one and the newest others,
    // keep in all.
    void cleanLogFiles(int keep);
    // After a line was written, under the lock: past the bound, a new file.
    void continueWhenFull();

    QMutex &lock() { return *m_lock; }
    QTextStream &stream() { return *m_stream; }
    QString fileName() const { return m_file->fileName(); }

private:
    Q_DISABLE_COPY(DestinationFile)

    void open(int part);
    QString partFileName(int part) const;

    // Declared in this order so that destruction closes the file first.
    std::unique_ptr<QMutex> m_lock;
    std::unique_ptr<QTextStream> m_stream;
    std::unique_ptr<QFile> m_file;
    QString m_stamp;
    qint64 m_maxFileBytes;
    int m_part = 1;
};
