#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

// When a window has come to rest, for the tests that click in it or keep
// pictures of it: no page stack between two pages, no pop-up part way in or
// out, no picture or page still loading, no list still flicking, and two
// frames in a row the same. Conditions, not a pace: a loaded machine only
// makes them come later.
namespace WindowSettling {

// How long a window may take to come to rest or to render a frame.
constexpr int kTimeoutMs = 15000;

// Every visible item under root, root first. Each step is checked: an item
// that goes while the walk runs (a page a stack view lets go, part way
// through its destruction when a signal of it reaches a test) is left out
// rather than called into.
inline QList<QQuickItem *> visibleItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    QList<QPointer<QObject>> pending {root};
    while (!pending.isEmpty()) {
        auto *item = qobject_cast<QQuickItem *>(pending.takeLast().data());
        if (!item || !item->isVisible())
            continue;
        found.append(item);
        // A web view's own items are the browser's drawing, built without
        // type information as the browser is: nothing in them to find or to
        // wait for, and a call into them the sanitizer's type check rejects.
        if (item->inherits("QQuickWebEngineView"))
            continue;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            pending.append(child);
    }
    return found;
}

// The visible items under root that match, root first. Collected first, then
// each checked again before it is matched: a match reads properties, which
// runs the page's script, and that may destroy items not yet matched.
inline QList<QQuickItem *> itemsMatching(QQuickItem *root,
                                         const std::function<bool(const QQuickItem *)> &matches)
{
    const QList<QQuickItem *> items = visibleItems(root);
    const QList<QPointer<QObject>> guarded(items.cbegin(), items.cend());
    QList<QQuickItem *> found;
    for (const QPointer<QObject> &each : guarded) {
        auto *item = qobject_cast<QQuickItem *>(each.data());
        if (item && matches(item))
            found.append(item);
    }
    return found;
}

// The window's pop-ups: those it owns and those its visible items declare (a
// page a stack view made from its address is no child of the window).
inline QList<QObject *> popupsOf(QQuickWindow *window)
{
    QList<QObject *> popups;
    QSet<QObject *> seen;
    const auto take = [&popups, &seen](QObject *object) {
        if (object->inherits("QQuickPopup") && !seen.contains(object)) {
            seen.insert(object);
            popups.append(object);
        }
    };
    const QList<QObject *> owned = window->findChildren<QObject *>();
    for (QObject *object : owned)
        take(object);
    const QList<QQuickItem *> items = visibleItems(window->contentItem());
    for (QQuickItem *item : items) {
        const QList<QObject *> declared =
            item->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
        for (QObject *object : declared)
            take(object);
    }
    return popups;
}

// A pop-up on view but not yet (or no longer) opened runs its enter or exit
// transition.
inline bool isMoving(const QObject *popup)
{
    return popup->property("visible").toBool() && !popup->property("opened").toBool();
}

inline QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The pop-up of the window that is opening or closing, else null.
inline QObject *movingPopup(QQuickWindow *window)
{
    const QList<QObject *> popups = popupsOf(window);
    for (QObject *popup : popups) {
        if (isMoving(popup))
            return popup;
    }
    return nullptr;
}

// What on the window is still on its way, empty when nothing is.
inline QString stillOnItsWay(QQuickWindow *window)
{
    const QList<QQuickItem *> items = visibleItems(window->contentItem());
    for (const QQuickItem *item : items) {
        if (item->inherits("QQuickStackView") && item->property("busy").toBool())
            return QStringLiteral("page stack %1 between two pages").arg(nameOf(item));
        // Image and Loader say "Loading" with the same value.
        if ((item->inherits("QQuickImageBase") || item->inherits("QQuickLoader"))
            && item->property("status").toInt() == 2)
            return QStringLiteral("%1 still loading").arg(nameOf(item));
        if (item->inherits("QQuickFlickable") && item->property("moving").toBool())
            return QStringLiteral("%1 still moving").arg(nameOf(item));
    }
    if (const QObject *popup = movingPopup(window))
        return QStringLiteral("pop-up %1 opening or closing").arg(nameOf(popup));
    return {};
}

// Waits for the window to render one more frame; false when it renders none.
inline bool nextFrame(QQuickWindow *window, int timeoutMs = kTimeoutMs)
{
    // The render thread may swap: a counter, not a signal spy.
    const auto swapped = std::make_shared<std::atomic<int>>(0);
    const QMetaObject::Connection connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [swapped] { ++*swapped; }, Qt::DirectConnection);
    window->update();
    const bool rendered = QTest::qWaitFor([&swapped] { return swapped->load() > 0; }, timeoutMs);
    QObject::disconnect(connection);
    return rendered;
}

// A picture with what turns for good (busy indicators, progress bars that
// know no end) painted over, to tell a window at rest by.
inline QImage withoutSpinners(QQuickWindow *window, const QImage &picture)
{
    QImage masked = picture;
    QPainter painter(&masked);
    const qreal scale = window->effectiveDevicePixelRatio();
    const QList<QQuickItem *> items = visibleItems(window->contentItem());
    for (const QQuickItem *item : items) {
        const bool spins = (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
            || (item->inherits("QQuickProgressBar") && item->property("indeterminate").toBool());
        if (!spins)
            continue;
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        painter.fillRect(QRectF(area.topLeft() * scale, area.size() * scale), Qt::magenta);
    }
    return masked;
}

// A picture of the window once it has come to rest. Fails (null picture,
// the reason in *why) when something stays on its way; a window whose
// picture keeps changing for another reason (an animation that never ends)
// is taken as it last showed, with a warning.
inline QImage settledPicture(QQuickWindow *window, QString *why = nullptr, int timeoutMs = kTimeoutMs)
{
    QString moving;
    if (!QTest::qWaitFor([&] { return (moving = stillOnItsWay(window)).isEmpty(); }, timeoutMs)) {
        if (why)
            *why = moving;
        return {};
    }
    // Fades, ripples and behaviours run frame by frame: at rest, the next
    // frame shows what this one shows.
    QImage last = window->grabWindow();
    QImage lastMasked = withoutSpinners(window, last);
    QImage latest;
    const bool still = QTest::qWaitFor(
        [&] {
            if (!nextFrame(window, timeoutMs) || !stillOnItsWay(window).isEmpty())
                return false;
            latest = window->grabWindow();
            const QImage masked = withoutSpinners(window, latest);
            if (masked == lastMasked)
                return true;
            last = latest;
            lastMasked = masked;
            return false;
        },
        timeoutMs);
    if (!still)
        qWarning("the window kept changing: its picture is taken as it last showed");
    return still ? latest : last;
}

} // namespace WindowSettling
