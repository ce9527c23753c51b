/*
 * Supplies a network reply that is already finished, with HTTP status 200 and a fixed body, so
 * reply-handling code can be driven without a network. Reads consume the body sequentially through
 * readData, and bytesAvailable reports whatever is left.
 */
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>

// A finished HTTP answer holding `body`.
class FuzzBodyReply : public QNetworkReply
{
public:
    explicit FuzzBodyReply(const QByteArray &body)
        : m_body(body)
    {
        // Without an open mode, QIODevice refuses to read, and readAll would return nothing.
        setOpenMode(QIODevice::ReadOnly);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        // Marked finished at construction, so code that checks isFinished() treats the answer as
        // complete.
        setFinished(true);
    }

    void abort() override { }
    bool isSequential() const override { return true; }
    // Adds the bytes not yet handed to QIODevice to any bytes QIODevice has already buffered.
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_read);
        // Once the body is exhausted, it returns -1, which a sequential QIODevice reads as end of
        // data.
        if (count <= 0)
            return -1;
        std::memcpy(data, m_body.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }

private:
    QByteArray m_body;
    // Offset of the next unread body byte; it only grows, up to m_body.size().
    qint64 m_read = 0;
};
