#pragma once

#include <QFile>
#include <QMutex>
#include <QTextStream>

#include <memory>

// The log file of this run. One file per run, named after the application and
// the time the first message arrived; older files of the program beyond the
// newest few are removed when it is created.
class DestinationFile
{
public:
    static constexpr int kKeptFiles = 8;

    DestinationFile();
    ~DestinationFile();

    void cleanLogFiles(int keep);

    QMutex &lock() { return *m_lock; }
    QTextStream &stream() { return *m_stream; }
    QString fileName() const { return m_file->fileName(); }

private:
    Q_DISABLE_COPY(DestinationFile)

    // Declared in this order so that destruction closes the file first.
    std::unique_ptr<QMutex> m_lock;
    std::unique_ptr<QTextStream> m_stream;
    std::unique_ptr<QFile> m_file;
};
