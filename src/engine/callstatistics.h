#pragma once

#include <QMetaType>

// The running quality of a call at one statistics update.
struct CallStatistics
{
    CallStatistics() = default;
    CallStatistics(float quality_, float lossRate_, quint64 packetsReceived_, quint16 jitterBufferMs_)
        : quality(quality_)
        , lossRate(lossRate_)
        , packetsReceived(packetsReceived_)
        , jitterBufferMs(jitterBufferMs_)
    { }

    float quality = 0;
    float lossRate = 0;
    quint64 packetsReceived = 0;
    quint16 jitterBufferMs = 0;
    // Whether the call's own sound has started to flow: a call ended before
    // it did is reported as one that sent nothing.
    quint64 mediaPacketsSent = 0;
};

Q_DECLARE_METATYPE(CallStatistics)
