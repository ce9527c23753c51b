import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// A help article of the feature tour: a title, an icon and its sections.
// Closes with its back button or the back key.
Page {
    id: guidePage

    property string iconName
    // [{ title, text }] in reading order.
    property var sections: []
    property bool isAdmin: false

    background: Rectangle { color: Style.windowBackground }

    SimpleViewModel {
        id: simple
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: simple.hideMe()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: guidePage.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingHuge, Style.contentMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item { Layout.preferredHeight: Style.spacingSmall }

            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: guidePage.iconName
                size: Style.iconSizeHuge
                color: Style.brand
            }

            Repeater {
                model: guidePage.sections

                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Style.spacingTiny

                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: modelData.title
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.text
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textSecondary
                    }
                }
            }

            Item { Layout.preferredHeight: Style.spacingHuge }
        }
    }
}
