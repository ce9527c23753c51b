#pragma once

#include "../support/windowsettling.h"

#include <QObject>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The page tests' way to have an item on screen before they touch it.
// TestCase::waitForRendering() waits for the window's next frame, and for its
// whole timeout when nothing is left to draw; this one asks for a frame
// first, so it returns as soon as that frame is shown.
class FrameWaiter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // As the QML singleton "Frames" of Zel.Test 1.0.
    static void registerType();

    // True once the item's window has shown a frame asked for now; false if
    // the item is in no window or no frame came within the bound.
    Q_INVOKABLE bool drawn(QQuickItem *item, int timeoutMs = WindowSettling::kTimeoutMs) const;
};
