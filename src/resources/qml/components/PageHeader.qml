import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The bar over a pushed page: a back button, the page's title and, after
// it, the page's own buttons (its children).
ToolBar {
    id: bar

    property string title
    property string backName: "backButton"
    default property alias actions: trailing.data

    signal back()

    background: Rectangle { color: Style.surface }

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        IconButton {
            objectName: bar.backName
            iconName: "arrow_back"
            toolTipText: qsTr("Back")
            onClicked: bar.back()
        }
        Label {
            Layout.fillWidth: true
            text: bar.title
            // Some titles come from outside (a poll's caption).
            textFormat: Text.PlainText
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            id: trailing
            spacing: 0
        }
    }
}
