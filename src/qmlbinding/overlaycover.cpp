#include "overlaycover.h"

#include "overlaycovers.h"

#include <QQuickItem>

OverlayCover::OverlayCover(QObject *overlay)
    : QObject(overlay)
{
    OverlayCovers::instance()->add(this);
    // Items and pop-ups alike tell when they show or hide.
    if (overlay->metaObject()->indexOfSignal("visibleChanged()") >= 0)
        connect(overlay, SIGNAL(visibleChanged()), OverlayCovers::instance(), SLOT(noteChange()));
}

OverlayCover::~OverlayCover()
{
    if (!m_active)
        return;
    m_active = false;
    // Told once the overlay has gone: what follows the covers looks at the
    // others then, not at one half torn down.
    QMetaObject::invokeMethod(OverlayCovers::instance(), &OverlayCovers::noteChange, Qt::QueuedConnection);
}

OverlayCover *OverlayCover::qmlAttachedProperties(QObject *overlay)
{
    return new OverlayCover(overlay);
}

void OverlayCover::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    OverlayCovers::instance()->noteChange();
}

QQuickItem *OverlayCover::shownItem() const
{
    if (!m_active || !parent())
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (!item) {
        // A pop-up shows as the item that holds its content, in the window's
        // overlay layer.
        if (!parent()->property("visible").toBool())
            return nullptr;
        const auto *content = parent()->property("contentItem").value<QQuickItem *>();
        item = content ? content->parentItem() : nullptr;
    }
    return item && item->isVisible() && item->window() ? item : nullptr;
}

bool OverlayCover::coversWindow() const
{
    return !qobject_cast<QQuickItem *>(parent()) && parent()->property("modal").toBool();
}
