#include "framewaiter.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml>

void FrameWaiter::registerType()
{
    qmlRegisterSingletonType<FrameWaiter>("Zel.Test", 1, 0, "Frames",
                                          [](QQmlEngine *, QJSEngine *) { return new FrameWaiter; });
}

bool FrameWaiter::drawn(QQuickItem *item, int timeoutMs) const
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return false;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(timeoutMs);
}
