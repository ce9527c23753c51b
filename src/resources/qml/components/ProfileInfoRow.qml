import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One fact of the profile: an icon, a caption and a value that can be
// selected and copied.
RowLayout {
    id: row

    property string iconName
    property string caption
    property string value
    property color valueColor: Style.textPrimary

    Layout.fillWidth: true
    Layout.leftMargin: Style.spacingLarge
    Layout.rightMargin: Style.spacingLarge
    Layout.topMargin: Style.spacingSmall
    Layout.bottomMargin: Style.spacingSmall
    spacing: Style.spacingMedium
    visible: value.length > 0

    Icon {
        name: row.iconName
        size: Style.iconSizeSmall
    }
    Label {
        textFormat: Text.PlainText
        text: row.caption
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
    }
    TextEdit {
        Layout.fillWidth: true
        text: row.value
        readOnly: true
        selectByMouse: true
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeNormal
        font.weight: Font.DemiBold
        color: row.valueColor
        Accessible.name: row.caption
        Accessible.role: Accessible.StaticText
    }
}
