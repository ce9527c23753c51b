import QtQuick
import QtQuick.Controls
import "../styles"

// The light alert: centred, closed by a click outside; its buttons take the
// colours their actions ask for.
AlertPopup {
    objectName: "attention3View"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside
    colouredButtons: true
}
