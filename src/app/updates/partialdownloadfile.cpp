/*
 * Stores a download's bytes in a part file opened for appending, and counts them in m_size so that
 * size() says where the rest of the package begins. Each step that fails stores the file's error
 * text for errorString() and answers false or an empty hash.
 */
#include "partialdownloadfile.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

PartialDownloadFile::PartialDownloadFile(const QString &destination)
    : m_destination(destination)
    , m_part(partPath(destination))
{ }

PartialDownloadFile::~PartialDownloadFile()
{
    m_part.close();
}

QString PartialDownloadFile::partPath(const QString &destination)
{
    return destination + QStringLiteral(".part");
}

bool PartialDownloadFile::open()
{
    // Unbuffered: what arrived is on disk at once, also for a program that
    // is killed before it lets go of the part.
    if (!m_part.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        m_errorString = m_part.errorString();
        return false;
    }
    // Starts from what an earlier download left: a part of 40000 bytes gives size() 40000, and new
    // writes follow it.
    m_size = m_part.size();
    return true;
}

bool PartialDownloadFile::restart()
{
    if (!m_part.resize(0)) {
        m_errorString = m_part.errorString();
        return false;
    }
    m_size = 0;
    return true;
}

bool PartialDownloadFile::write(const QByteArray &data)
{
    // m_size grows only by writes that took all of their bytes.
    if (m_part.write(data) != data.size()) {
        m_errorString = m_part.errorString();
        return false;
    }
    m_size += data.size();
    return true;
}

QByteArray PartialDownloadFile::sha256()
{
    // The part is flushed and rewound so the hash reads it from its first byte, whatever writes
    // came before.
    if (!m_part.flush() || !m_part.seek(0)) {
        m_errorString = m_part.errorString();
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&m_part)) {
        m_errorString = m_part.errorString();
        return {};
    }
    return hash.result().toHex();
}

bool PartialDownloadFile::commit(bool overwrite)
{
    if (!m_part.flush()) {
        m_errorString = m_part.errorString();
        return false;
    }
    m_part.close();
    if (!overwrite && QFileInfo::exists(m_destination)) {
        m_errorString = QStringLiteral("the destination exists");
        return false;
    }
    // A rename within the folder replaces the destination in one step.
    std::error_code error;
    // encodeName gives the path in the file system's encoding. std::filesystem::rename replaces an
    // existing destination, which the check above allows only when overwrite is set.
    std::filesystem::rename(QFile::encodeName(m_part.fileName()).toStdString(),
                            QFile::encodeName(m_destination).toStdString(), error);
    if (error) {
        m_errorString = QString::fromStdString(error.message());
        return false;
    }
    return true;
}

void PartialDownloadFile::discard()
{
    m_part.close();
    QFile::remove(m_part.fileName());
    m_size = 0;
}

void PartialDownloadFile::keep()
{
    m_part.close();
    // An empty part saves nothing for the next download.
    if (m_size == 0)
        QFile::remove(m_part.fileName());
}
