/*
 * A read-only, sequential QIODevice over a fixed byte array that hands out each byte once.
 * m_position marks where the next read starts.
 */
#include "oneshotbody.h"

#include <cstring>

namespace JsonRpcApi::v2 {

OneShotBody::OneShotBody(const QByteArray &data, QObject *parent)
    : QIODevice(parent)
    , m_data(data)
{
    // The device is opened here, so the caller can read it without calling open().
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::bytesAvailable() const
{
    // The unread tail of the array plus whatever QIODevice has already buffered.
    return m_data.size() - m_position + QIODevice::bytesAvailable();
}

qint64 OneShotBody::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, qint64(m_data.size()) - m_position);
    // Once the array is used up, -1 tells QIODevice there is no more data.
    if (count <= 0)
        return -1;
    std::memcpy(data, m_data.constData() + m_position, size_t(count));
    m_position += count;
    return count;
}

} // namespace JsonRpcApi::v2
