import QtQuick
import "../styles"

// A slim strip along a page's edge that tells that something loads: the
// share done when it is known, else the whole strip pulsing a few frames a
// second. Material's indeterminate progress bar asks for a frame at every
// vertical blank while shown, and without a GPU each of those frames is a
// whole window drawn by the processor.
Item {
    id: strip

    // From 0 to 1; below 0 while unknown.
    property real progress: -1

    implicitHeight: Style.spacingTiny
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        anchors.fill: parent
        color: Style.accent
        opacity: 0.25
    }
    Rectangle {
        id: unknownShare
        anchors.fill: parent
        visible: strip.progress < 0
        color: Style.accent
    }
    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: strip.progress >= 0
        width: parent.width * Math.min(1, Math.max(0, strip.progress))
        color: Style.accent
    }
    Pulse {
        target: unknownShare
        from: 1.0
        to: 0.2
        period: Style.durationNormal * 6
    }
}
