/*
 * Reports the navigation bar's height through an optional implementation; without one the height
 * is 0.
 */
#include "navigationbar.h"

namespace Platform {

NavigationBar::NavigationBar(QObject *parent)
    : QObject(parent)
{ }

NavigationBar::~NavigationBar() = default;

int NavigationBar::height() const
{
    return m_impl ? m_impl->height() : 0;
}

} // namespace Platform
