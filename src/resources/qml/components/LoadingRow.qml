import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A small busy indicator with a word beside it, in place of what is loading.
RowLayout {
    property string text: qsTr("Loading...")

    Layout.alignment: Qt.AlignHCenter
    Layout.margins: Style.spacingMedium
    spacing: Style.spacingSmall

    Spinner {
        running: parent.visible
        implicitWidth: Style.iconSizeLarge
        implicitHeight: Style.iconSizeLarge
    }
    Label {
        textFormat: Text.PlainText
        text: parent.text
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
    }
}
