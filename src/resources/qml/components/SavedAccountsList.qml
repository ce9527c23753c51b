import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The logins of the stored accounts: a click picks one, the bin removes it.
ColumnLayout {
    id: list

    property var accounts: []
    property string selected
    property bool interactive: true

    signal picked(string login)
    signal removeRequested(string login)

    visible: accounts.length > 0
    spacing: 0

    Label {
        Layout.bottomMargin: Style.spacingTiny
        text: qsTr("Saved accounts")
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
    }

    Repeater {
        model: list.accounts

        delegate: ItemDelegate {
            id: row

            required property string modelData
            required property int index

            objectName: "savedAccount" + index
            Layout.fillWidth: true
            enabled: list.interactive
            highlighted: modelData === list.selected
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData
            onClicked: list.picked(modelData)

            contentItem: RowLayout {
                spacing: Style.spacingMedium

                Icon {
                    name: "account_circle"
                    color: row.highlighted ? Style.brand : Style.textSecondary
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: row.modelData
                    elide: Text.ElideMiddle
                    color: Style.textPrimary
                    font.pixelSize: Style.fontSizeNormal
                }
                IconButton {
                    objectName: "removeAccount" + row.index
                    iconName: "delete_outline"
                    toolTipText: qsTr("Remove %1").arg(row.modelData)
                    onClicked: list.removeRequested(row.modelData)
                }
            }
        }
    }
}
