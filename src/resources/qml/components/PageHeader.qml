import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The header of a page pushed on the main stack: a back button, the title,
// and room on the right for the page's own buttons.
ToolBar {
    id: header

    property string title
    property string backName: "backButton"
    default property alias actions: trailing.data

    signal back()

    background: Rectangle { color: Style.surface }

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        IconButton {
            objectName: header.backName
            iconName: "arrow_back"
            toolTipText: qsTr("Back")
            onClicked: header.back()
        }
        Label {
            Layout.fillWidth: true
            text: header.title
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            elide: Text.ElideRight
        }
        RowLayout {
            id: trailing
            spacing: 0
        }
    }
}
