/*
 * Holds the single dock listener and forwards a dock click to it; dockClickHandler ignores its
 * arguments and always answers true.
 */
#include "dock.h"

#include "applog.h"

Dock *Dock::instance()
{
    static Dock *dock = new Dock;
    return dock;
}

void Dock::emitDockClicked()
{
    // A click with no listener set is dropped.
    if (m_listener)
        m_listener->onDockClicked();
}

bool dockClickHandler(void *, void *, ...)
{
    qCCritical(lcApp) << "dockClickHandler";
    Dock::instance()->emitDockClicked();
    return true;
}
