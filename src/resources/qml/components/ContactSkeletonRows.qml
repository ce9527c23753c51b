import QtQuick
import QtQuick.Layouts
import "../styles"

// Placeholder rows shown while a list searches: grey shapes where names and
// numbers will be.
Column {
    id: skeleton

    property int rows: 6

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Searching")

    Repeater {
        model: skeleton.rows

        delegate: Item {
            required property int index
            width: skeleton.width
            height: Style.buttonHeight + Style.spacingLarge

            Rectangle {
                id: circle
                x: Style.spacingLarge
                anchors.verticalCenter: parent.verticalCenter
                width: Style.iconSizeLarge
                height: width
                radius: width / 2
                color: Style.surfaceMuted
            }
            Column {
                anchors.left: circle.right
                anchors.leftMargin: Style.spacingMedium
                anchors.verticalCenter: parent.verticalCenter
                spacing: Style.spacingSmall

                Rectangle {
                    width: (skeleton.width - 120) * (0.5 + 0.1 * (index % 3))
                    height: Style.spacingMedium
                    radius: height / 2
                    color: Style.surfaceMuted
                }
                Rectangle {
                    width: (skeleton.width - 120) * 0.35
                    height: Style.spacingSmall
                    radius: height / 2
                    color: Style.surfaceMuted
                }
            }
        }
    }

    Pulse {
        target: skeleton
        from: 1.0
        to: 0.5
        period: Style.durationNormal * 6
    }
}
