import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The busy indicator of every page. Material's own one repaints its arc for
// every frame the window can show, and without a GPU each of those frames is
// a whole window drawn by the processor; this one is twelve spokes laid out
// once and turned a spoke at a time, a dozen frames a second. It turns only
// while its window can be seen.
BusyIndicator {
    id: control

    readonly property bool turning: running && visible && Window.visibility !== Window.Hidden
                                    && Window.visibility !== Window.Minimized
    readonly property int spokes: 12
    property int step: 0

    contentItem: Item {
        implicitWidth: control.Material.touchTarget
        implicitHeight: control.Material.touchTarget
        opacity: control.running ? 1 : 0
        rotation: control.step * 360 / control.spokes

        Repeater {
            model: control.spokes

            // A spoke on the wheel's rim, pointing at its hub; the leading
            // spoke darkest, the ones behind it fading.
            Rectangle {
                required property int index
                readonly property real angle: index * 2 * Math.PI / control.spokes
                readonly property real reach: (Math.min(parent.width, parent.height) - height) / 2

                width: Math.max(2, Math.round(parent.width / 12))
                height: Math.round(parent.height * 0.28)
                x: parent.width / 2 + reach * Math.sin(angle) - width / 2
                y: parent.height / 2 - reach * Math.cos(angle) - height / 2
                rotation: angle * 180 / Math.PI
                radius: width / 2
                antialiasing: true
                color: control.Material.accentColor
                opacity: 0.15 + 0.85 * index / (control.spokes - 1)
            }
        }
    }

    Timer {
        interval: 1000 / control.spokes
        repeat: true
        running: control.turning
        onTriggered: control.step = (control.step + 1) % control.spokes
    }
}
