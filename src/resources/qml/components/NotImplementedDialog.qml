import QtQuick
import QtQuick.Controls
import "../styles"

// Says that this platform does not offer what was asked for.
Dialog {
    property alias text: infoLabel.text

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth
    modal: true
    title: qsTr("not implemented")
    standardButtons: Dialog.Ok

    Label {
        id: infoLabel
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
        color: Style.textSecondary
    }
}
