import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// A bottom pop-up with a wheel over a picker model (rows with "display"):
// OK or Return hands the wheel's row over through picked(index); Cancel,
// Escape and the back key change nothing.
Popup {
    id: popup
    // Open, it covers what lies beneath it.
    Cover.active: true

    property string title
    property var model: null
    property int startIndex: 0
    readonly property alias wheel: wheel

    signal picked(int index)

    function accept() {
        popup.picked(wheel.currentIndex)
        popup.close()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    width: parent ? parent.width : 0
    y: parent ? parent.height - height : 0
    padding: Style.spacingLarge
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: wheel.currentIndex = Math.max(0, startIndex)

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    BackKeyInterceptor {
        enabled: popup.opened
        onBackKeyPressed: popup.close()
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium
        Keys.onReturnPressed: popup.accept()
        Keys.onEnterPressed: popup.accept()

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: popup.title
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Style.fontSizeMedium
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Tumbler {
            id: wheel
            objectName: "pickerWheel"
            Layout.fillWidth: true
            Layout.preferredHeight: 5 * Style.panelHeight
            model: popup.model
            visibleItemCount: 5
            wrap: false
            Accessible.name: popup.title
            delegate: Label {
                required property string display
                required property int index
                textFormat: Text.PlainText
                text: display
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Style.fontSizeMedium
                color: index === wheel.currentIndex ? Style.textPrimary : Style.textDisabled
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingMedium
            Button {
                objectName: "pickerCancel"
                Layout.fillWidth: true
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                onClicked: popup.close()
            }
            Button {
                objectName: "pickerOk"
                Layout.fillWidth: true
                text: qsTr("OK")
                highlighted: true
                Accessible.name: text
                onClicked: popup.accept()
            }
        }
    }
}
