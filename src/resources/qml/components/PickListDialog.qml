import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"
import Zel.ViewModel.Utility 3.0

// Picks one row of a list of (value, display text) choices. The choice is
// taken on "Ok"; "Cancel" leaves the list's current row as it was.
Dialog {
    id: dialog
    // Open, it covers what lies beneath it.
    Cover.active: true

    property var choices
    property int chosen: -1

    signal picked(int row)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Style.alertSideMargin : Style.alertMaxWidth, Style.alertMaxWidth)
    height: Math.min(implicitHeight, parent ? parent.height - 2 * Style.alertSideMargin : implicitHeight)
    padding: Style.spacingMedium

    onAboutToShow: chosen = choices ? choices.currentIndex : -1

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    contentItem: ListView {
        objectName: "pickList"
        implicitHeight: contentHeight
        clip: true
        model: dialog.choices
        ScrollBar.vertical: ScrollBar {}
        delegate: RadioDelegate {
            id: choice
            required property int index
            required property var model
            width: ListView.view.width
            text: model.display
            contentItem: ControlText {
                control: choice
                rightPadding: choice.indicator.width + choice.spacing
            }
            checked: index === dialog.chosen
            Accessible.name: model.display
            onClicked: dialog.chosen = index
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "pickCancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "pickOkButton"
            text: qsTr("Ok")
            flat: true
            Accessible.name: text
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: picked(chosen)
}
