/*
 * Each setter stores its value and then emits the matching change signal unconditionally, so
 * listeners hear every call, even one that repeats the value.
 */
#include "gaproperties.h"

GAProperties::GAProperties(QObject *parent)
    : QObject(parent)
{ }

void GAProperties::setLogLevel(int logLevel)
{
    m_logLevel = logLevel;
    emit logLevelChanged();
}

void GAProperties::setViewportSize(const QString &viewportSize)
{
    m_viewportSize = viewportSize;
    emit viewportSizeChanged();
}

void GAProperties::setLanguage(const QString &language)
{
    m_language = language;
    emit languageChanged();
}

void GAProperties::setTrackingID(const QString &trackingID)
{
    m_trackingID = trackingID;
    emit trackingIDChanged();
}

void GAProperties::setSendInterval(int milliseconds)
{
    m_sendInterval = milliseconds;
    emit sendIntervalChanged();
}

void GAProperties::setIsSendingChanged(bool sending)
{
    m_isSending = sending;
    emit isSendingChanged();
}
