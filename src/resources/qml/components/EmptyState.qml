import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A calm placeholder for a list or page with nothing to show: an icon, a
// title and a hint.
ColumnLayout {
    property string iconName
    property string title
    property string hint

    spacing: Style.spacingSmall

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: parent.iconName
        size: Style.iconSizeHuge
        color: Style.textDisabled
    }
    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: parent.title
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeMedium
        font.weight: Font.DemiBold
        color: Style.textPrimary
    }
    Label {
        Layout.fillWidth: true
        visible: text.length > 0
        textFormat: Text.PlainText
        text: parent.hint
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
    }
}
