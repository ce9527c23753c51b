import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A sub-page's top bar: a back button and the page's title.
ToolBar {
    id: bar

    property string title
    property string backObjectName: "backButton"

    signal back()

    background: Rectangle { color: Style.surface }

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        IconButton {
            objectName: bar.backObjectName
            iconName: "arrow_back"
            toolTipText: qsTr("Back")
            onClicked: bar.back()
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: bar.title
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
    }
}
