import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../styles"

// The main window's tabs: calls history, contacts and profile.
TabBar {
    id: bar

    property int missedCallsCount: 0

    // The user chose a tab (a selection made by the program is not one).
    signal tabClicked(int index)

    position: TabBar.Footer
    implicitHeight: Style.tabBarHeight
    Material.background: Style.surface
    Material.accent: Style.brand

    Repeater {
        model: [
            { name: qsTr("Calls"), icon: "history", objectName: "callsTab" },
            { name: qsTr("Contacts"), icon: "contacts", objectName: "contactsTab" },
            { name: qsTr("Profile"), icon: "account_circle", objectName: "profileTab" }
        ]

        delegate: TabButton {
            id: tab

            required property var modelData
            required property int index

            objectName: modelData.objectName
            height: bar.height
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData.name
            onClicked: bar.tabClicked(index)

            contentItem: Item {
                implicitWidth: tabContent.implicitWidth
                implicitHeight: tabContent.implicitHeight

                ColumnLayout {
                    id: tabContent

                    anchors.centerIn: parent
                    spacing: Style.spacingTiny

                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: Style.iconSize
                        implicitHeight: Style.iconSize

                        Icon {
                            anchors.centerIn: parent
                            name: tab.modelData.icon
                            color: tab.checked ? Style.brand : Style.textSecondary
                        }
                        Badge {
                            objectName: "tabBadge"
                            x: parent.width - width / 3
                            y: -height / 3
                            count: tab.index === 0 ? bar.missedCallsCount : 0
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        textFormat: Text.PlainText
                        text: tab.modelData.name
                        font.pixelSize: Style.fontSizeSmall
                        color: tab.checked ? Style.brand : Style.textSecondary
                    }
                }
            }
        }
    }
}
