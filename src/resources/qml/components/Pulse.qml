import QtQuick

// Pulses an item's opacity between two values and back, a few frames a
// second: a smooth animation would ask for a frame at every vertical blank,
// and without a GPU each frame is a whole window drawn by the processor. It
// stops while the item or its window cannot be seen.
Timer {
    id: pulse

    property Item target: null
    property real from: 1.0
    property real to: 0.5
    // A whole pulse, there and back.
    property int period: 1500
    property int step: 0
    readonly property int steps: Math.max(2, Math.round(period / interval))

    interval: 100
    repeat: true
    running: target !== null && target.visible && target.Window.visibility !== Window.Hidden
             && target.Window.visibility !== Window.Minimized
    onTriggered: {
        step = (step + 1) % steps
        target.opacity = from + (to - from) * (1 - Math.cos(2 * Math.PI * step / steps)) / 2
    }
}
