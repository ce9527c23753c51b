import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A titled card of settings rows; the rows are its children.
ColumnLayout {
    id: section

    property string title
    default property alias rows: body.data

    Layout.fillWidth: true
    spacing: Style.spacingSmall

    Label {
        Layout.leftMargin: Style.spacingLarge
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
        implicitHeight: body.implicitHeight + 2 * Style.spacingSmall
        radius: Style.radiusMedium
        color: Style.surface
        border.color: Style.divider
        border.width: Style.dividerWidth

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: Style.spacingSmall
            spacing: 0
        }
    }
}
