import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One line of a bundle or of the fee: its name and its value with the unit.
RowLayout {
    id: row

    property string name
    property string value
    property string unit

    Layout.fillWidth: true
    Layout.leftMargin: Style.spacingLarge
    Layout.rightMargin: Style.spacingLarge
    Layout.topMargin: Style.spacingSmall
    Layout.bottomMargin: Style.spacingSmall
    spacing: Style.spacingMedium

    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: row.name
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
    }
    Label {
        textFormat: Text.PlainText
        text: row.unit.length > 0 ? row.value + " " + row.unit : row.value
        font.pixelSize: Style.fontSizeNormal
        font.weight: Font.DemiBold
        color: Style.textPrimary
        Accessible.name: row.name
        Accessible.role: Accessible.StaticText
    }
}
