/*
 * Forwards each status-bar query and change to an optional implementation. The constructor leaves
 * m_impl empty; while it is empty, the getters return 0 or false and the setters do nothing.
 */
#include "statusbar.h"

namespace Platform {

StatusBar::StatusBar(QObject *parent)
    : QObject(parent)
{ }

StatusBar::~StatusBar() = default;

int StatusBar::height() const
{
    return m_impl ? m_impl->height() : 0;
}

bool StatusBar::visible() const
{
    return m_impl && m_impl->visible();
}

void StatusBar::setVisible(bool visible)
{
    // Setting the value the bar already has emits no visibleChanged.
    if (!m_impl || m_impl->visible() == visible)
        return;
    m_impl->setVisible(visible);
    Q_EMIT visibleChanged(visible);
}

void StatusBar::setLightBackground()
{
    if (m_impl)
        m_impl->setLightBackground();
}

bool StatusBar::isLightBackground() const
{
    return m_impl && m_impl->isLightBackground();
}

void StatusBar::setDarkBackground()
{
    if (m_impl)
        m_impl->setDarkBackground();
}

} // namespace Platform
