import QtQuick
import QtQuick.Controls
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The centred alert: dims the window, does not close on clicks outside and
// waits for a button. Holding a button as long as holdToActMs chooses it.
// Its view model's hideMe closes it too.
AlertPopup {
    id: alert

    objectName: "attention2View"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    holdToActMs: Style.alertHoldToActMs

    SimpleViewModel {
        onHideMe: alert.close()
    }
}
