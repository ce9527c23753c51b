import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A slim line under a header that tells that something is being loaded,
// without covering what the page already shows.
RowLayout {
    property alias text: caption.text

    spacing: Style.spacingSmall

    Spinner {
        Layout.preferredWidth: Style.iconSize
        Layout.preferredHeight: Style.iconSize
        running: parent.visible
    }
    Label {
        id: caption
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
        elide: Text.ElideRight
    }
}
