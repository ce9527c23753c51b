/*
 * Declares the values handed over when a call ends: duration, recording name and two flags as
 * public fields, plus an optional quality summary kept privately and reached only through
 * setCallMetrics and callMetrics. QObject cannot be copied, so the class writes its own copy
 * constructor and assignment, which Q_DECLARE_METATYPE needs to carry it in QVariant and queued
 * signals.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

// The end-of-call values. A QObject used as a value: copies carry the data
// members only and never a parent.
class PhoneTerminateParams : public QObject
{
    Q_OBJECT
public:
    // End-of-call quality summary.
    struct CallMetrics
    {
        quint16 jitterMin = 0;
        quint16 jitterMax = 0;
        quint16 jitterAvg = 0;
        float qualityMin = 0;
        float qualityMax = 0;
        float qualityAvg = 0;
        float loss = 0;
        // One-bit flags; before C++20 bit-fields take no default initializers, so the constructor
        // zeroes all five.
        quint16 incomingRtcp : 1;
        quint16 incomingRtp : 1;
        quint16 outgoingRtcp : 1;
        quint16 outgoingRtp : 1;
        quint16 networkLost : 1;
        std::string audioCodec;

        CallMetrics()
            : incomingRtcp(0)
            , incomingRtp(0)
            , outgoingRtcp(0)
            , outgoingRtp(0)
            , networkLost(0)
        { }
    };

    PhoneTerminateParams() = default;
    PhoneTerminateParams(int duration, const QString &recordedFilename, bool wasRecorded, bool declined);
    PhoneTerminateParams(const PhoneTerminateParams &other);
    PhoneTerminateParams &operator=(const PhoneTerminateParams &other);
    ~PhoneTerminateParams() override;

    void setCallMetrics(const CallMetrics &metrics);
    std::optional<CallMetrics> callMetrics() const;

    static QString CallMetrics2TextDescription(const CallMetrics &metrics);

    int duration = 0;
    QString recordedFilename;
    bool wasRecorded = false;
    bool declined = false;

private:
    // Null means no summary was set; the copy members give each copy its own allocation.
    std::unique_ptr<CallMetrics> m_callMetrics;
};

Q_DECLARE_METATYPE(PhoneTerminateParams)
