import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The bar over a page inside a pop-up of its own pages: back (when the page
// has somewhere to go back to), the title, the page's own items (its
// children) and the pop-up's close button.
ToolBar {
    id: bar

    property string title
    property bool backVisible: true
    property bool closeVisible: true
    default property alias actions: trailing.data

    signal back()
    signal close()

    background: Rectangle { color: Style.surface }

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        IconButton {
            objectName: "popupBackButton"
            visible: bar.backVisible
            iconName: "arrow_back"
            toolTipText: qsTr("Back")
            onClicked: bar.back()
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: bar.backVisible ? 0 : Style.spacingLarge
            text: bar.title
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
        IconButton {
            objectName: "popupCloseButton"
            visible: bar.closeVisible
            iconName: "close"
            toolTipText: qsTr("Close")
            onClicked: bar.close()
        }
    }
}
