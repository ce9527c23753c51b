import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// Shown while a call runs and its screen is hidden: one click goes back to it.
ItemDelegate {
    id: panel

    property bool needToShow: false

    visible: needToShow
    implicitHeight: visible ? Style.panelHeight : 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Return to call")

    background: Rectangle {
        color: panel.down ? Qt.darker(Style.callGreen, 1.1) : Style.callGreen
    }

    contentItem: RowLayout {
        spacing: Style.spacingSmall

        Item { Layout.fillWidth: true }
        Icon {
            name: "call"
            size: Style.iconSizeSmall
            color: Style.textOnBrand
        }
        Label {
            text: qsTr("Return to call")
            color: Style.textOnBrand
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
        }
        Item { Layout.fillWidth: true }
    }
}
