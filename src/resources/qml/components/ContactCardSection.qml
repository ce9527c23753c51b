import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A titled block of a contact's card on a raised surface.
ColumnLayout {
    id: section

    property string title
    default property alias content: body.data

    spacing: Style.spacingSmall

    Label {
        Layout.leftMargin: Style.spacingSmall
        textFormat: Text.PlainText
        text: section.title
        font.pixelSize: Style.fontSizeSmall
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: Style.textSecondary
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight
        radius: Style.radiusMedium
        color: Style.surface
        border.color: Style.divider
        border.width: Style.dividerWidth

        ColumnLayout {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
        }
    }
}
