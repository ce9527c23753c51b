/*
 * Relays each change signal of the property mirror as the notifier's own signal, and answers the
 * property getters from the mirror. Each getter falls back to a default (Error, an empty string, 0
 * or false) when no mirror was given or it has since been destroyed.
 */
#include "ganotifier.h"

GANotifier::GANotifier(GAProperties *properties, QObject *parent)
    : QObject(parent)
    , m_properties(properties)
{
    // Without a mirror nothing is connected, so the change signals never fire and every getter
    // returns its default.
    if (!properties)
        return;
    connect(properties, &GAProperties::logLevelChanged, this, &GANotifier::logLevelChanged);
    connect(properties, &GAProperties::viewportSizeChanged, this, &GANotifier::viewportSizeChanged);
    connect(properties, &GAProperties::languageChanged, this, &GANotifier::languageChanged);
    connect(properties, &GAProperties::trackingIDChanged, this, &GANotifier::trackingIDChanged);
    connect(properties, &GAProperties::sendIntervalChanged, this, &GANotifier::sendIntervalChanged);
    connect(properties, &GAProperties::isSendingChanged, this, &GANotifier::isSendingChanged);
}

GAProperties::LogLevel GANotifier::logLevel() const
{
    // Only the same numbers make this cast meaningful; once the mirror is destroyed the guarded
    // pointer reads null and Error is returned.
    return m_properties ? static_cast<GAProperties::LogLevel>(m_properties->logLevel()) : GAProperties::Error;
}

QString GANotifier::viewportSize() const
{
    return m_properties ? m_properties->viewportSize() : QString();
}

QString GANotifier::language() const
{
    return m_properties ? m_properties->language() : QString();
}

QString GANotifier::trackingID() const
{
    return m_properties ? m_properties->trackingID() : QString();
}

int GANotifier::sendInterval() const
{
    return m_properties ? m_properties->sendInterval() : 0;
}

bool GANotifier::isSending() const
{
    return m_properties && m_properties->isSending();
}
