import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One question of the FAQ; a click shows or hides its answer.
ColumnLayout {
    id: entry

    property string question
    property string answer
    property bool expanded: false

    signal activated()

    Layout.fillWidth: true
    spacing: 0

    ItemDelegate {
        Layout.fillWidth: true
        Accessible.name: entry.question
        onClicked: {
            entry.expanded = !entry.expanded
            if (entry.expanded)
                entry.activated()
        }

        contentItem: RowLayout {
            spacing: Style.spacingMedium

            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: entry.question
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeNormal
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Icon {
                name: entry.expanded ? "expand_less" : "expand_more"
                size: Style.iconSizeSmall
                color: Style.textSecondary
            }
        }
    }
    TextEdit {
        Layout.fillWidth: true
        Layout.leftMargin: Style.spacingLarge
        Layout.rightMargin: Style.spacingLarge
        Layout.bottomMargin: Style.spacingMedium
        visible: entry.expanded
        text: entry.answer
        readOnly: true
        selectByMouse: true
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
        Accessible.name: entry.question
        Accessible.role: Accessible.StaticText
    }
}
