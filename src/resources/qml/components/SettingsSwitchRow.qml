import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A setting that is on or off. The switch shows what the view model
// reports; a click only asks for the change (toggled), and the switch moves
// when the new value comes back.
ItemDelegate {
    id: row

    property string title
    property string hint
    property bool on: false

    signal toggleRequested()

    Layout.fillWidth: true
    Accessible.name: title
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    onClicked: row.toggleRequested()

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeNormal
                color: Style.textPrimary
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: row.hint
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        Switch {
            objectName: row.objectName + "Switch"
            checked: row.on
            focusPolicy: Qt.NoFocus
            // The click goes to the row, so the shown state stays the view
            // model's.
            checkable: false
            onClicked: row.toggleRequested()
            Accessible.ignored: true
        }
    }
}
