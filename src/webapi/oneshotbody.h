#pragma once

#include <QByteArray>
#include <QIODevice>

namespace JsonRpcApi::v2 {

// The body of a call that must reach the server at most once: it reads
// through once and cannot be rewound, so the network layer cannot post it
// again by itself after a dropped connection and reports the failure
// instead. Post it with the upload left unbuffered and its length set.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(const QByteArray &data, QObject *parent);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    qint64 m_position = 0;
};

} // namespace JsonRpcApi::v2
