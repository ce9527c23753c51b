/*
 * Keeps the covers the overlays register and answers whether one of them hides an item. hides()
 * turns the item and each shown overlay into scene rectangles, then drawnAbove() compares their
 * ancestor chains the way Qt Quick stacks them. Covers join through add(), which also sheds
 * destroyed ones. noteChange() raises the revision and emits changed(), so a binding that reads
 * revision asks hides() again.
 */
#include "overlaycovers.h"

#include "overlaycover.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Goes null once the application object deletes the instance, so instance() would then make a new
// one.
QPointer<OverlayCovers> s_covers;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The item and its ancestors, the window's root first.
QList<const QQuickItem *> lineage(const QQuickItem *item)
{
    QList<const QQuickItem *> line;
    for (; item; item = item->parentItem())
        line.prepend(item);
    return line;
}

// Whether `upper` is drawn above `lower`: where their lines part, the higher
// z wins, and of equal ones the later child, as Qt Quick paints them.
bool drawnAbove(const QQuickItem *upper, const QQuickItem *lower)
{
    const QList<const QQuickItem *> up = lineage(upper);
    const QList<const QQuickItem *> down = lineage(lower);
    qsizetype shared = 0;
    while (shared < up.size() && shared < down.size() && up.at(shared) == down.at(shared))
        ++shared;
    // No shared root means different windows; having run out of the upper line means upper is the
    // lower item itself or one of its ancestors, which is never drawn above.
    if (shared == 0 || shared == up.size())
        return false;
    // Inside the lower item: drawn over it unless stacked beneath its parent.
    if (shared == down.size())
        return up.at(shared)->z() >= 0;
    const QQuickItem *upperBranch = up.at(shared);
    const QQuickItem *lowerBranch = down.at(shared);
    if (upperBranch->z() != lowerBranch->z())
        return upperBranch->z() > lowerBranch->z();
    // Equal z at the split: the later child in the shared parent's list is painted later. For
    // example, with branches at indexes 3 and 1, the upper is drawn above.
    const QList<QQuickItem *> siblings = up.at(shared - 1)->childItems();
    return siblings.indexOf(upperBranch) > siblings.indexOf(lowerBranch);
}

} // namespace

OverlayCovers *OverlayCovers::instance()
{
    if (!s_covers)
        s_covers = new OverlayCovers(QCoreApplication::instance());
    return s_covers;
}

OverlayCovers::OverlayCovers(QObject *parent)
    : QObject(parent)
{ }

bool OverlayCovers::hides(QQuickItem *item) const
{
    if (!item || !item->window())
        return false;
    const QRectF place = sceneRect(item);
    for (const QPointer<OverlayCover> &cover : m_covers) {
        const QQuickItem *overlay = cover ? cover->shownItem() : nullptr;
        // An item inside the overlay, or the overlay itself, is part of what shows, not hidden by
        // it.
        if (!overlay || overlay->window() != item->window() || overlay == item || overlay->isAncestorOf(item))
            continue;
        // A modal pop-up counts as covering the window's whole area from its origin, whatever its
        // own size.
        const QRectF area =
            cover->coversWindow() ? QRectF(QPointF(), item->window()->size()) : sceneRect(overlay);
        if ((area.intersects(place) || area.contains(place.center())) && drawnAbove(overlay, item))
            return true;
    }
    return false;
}

void OverlayCovers::watch(QObject *overlay)
{
    // Passing true creates the attached cover if the overlay has none yet, and its constructor
    // registers it here.
    if (auto *cover = qobject_cast<OverlayCover *>(qmlAttachedPropertiesObject<OverlayCover>(overlay, true)))
        cover->setActive(true);
}

void OverlayCovers::add(OverlayCover *cover)
{
    // Drops covers whose overlays are gone, so the list does not keep growing as overlays come and
    // go.
    m_covers.removeIf([](const QPointer<OverlayCover> &kept) { return kept.isNull(); });
    m_covers.append(cover);
}

void OverlayCovers::noteChange()
{
    ++m_revision;
    Q_EMIT changed();
}
