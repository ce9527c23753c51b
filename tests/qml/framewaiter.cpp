/*
 * Registers the Frames singleton and reports whether an item's window showed a newly requested
 * frame within a timeout.
 */
#include "framewaiter.h"

#include <QQuickItem>
#include <QtQml>

void FrameWaiter::registerType()
{
    qmlRegisterSingletonType<FrameWaiter>("Zel.Test", 1, 0, "Frames", [](QQmlEngine *, QJSEngine *) {
        return new FrameWaiter;
    });
}

bool FrameWaiter::drawn(QQuickItem *item, int timeoutMs) const
{
    // An item that is not in any window gives false at once.
    QQuickWindow *window = item ? item->window() : nullptr;
    return window && WindowSettling::nextFrame(window, timeoutMs);
}
