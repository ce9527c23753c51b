import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"
import Zel.ViewModel.Utility 3.0

// Blind transfer: a colleague from the list or any number.
Dialog {
    id: transferDialog
    // Open, it covers what lies beneath it.
    Cover.active: true

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel

    // The call to transfer.
    property string callId

    objectName: "transferDialog"

    parent: transferDialog.view
    anchors.centerIn: parent
    width: Math.min(transferDialog.view.width - 2 * Style.spacingLarge, Style.alertMaxWidth)
    height: Math.min(transferDialog.view.height - 2 * Style.spacingHuge, implicitHeight)
    modal: true
    title: qsTr("Transfer the call")
    standardButtons: Dialog.Cancel
    onOpened: transferNumber.forceActiveFocus()
    onClosed: transferNumber.text = ""

    function transferTo(number) {
        const target = number.trim()
        if (target.length === 0)
            return
        transferDialog.viewModel.transferCallToNumber(callId, target)
        close()
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: transferNumber
                objectName: "transferNumberField"
                Layout.fillWidth: true
                placeholderText: qsTr("Number or extension")
                Accessible.name: qsTr("Number to transfer to")
                inputMethodHints: Qt.ImhDialableCharactersOnly
                onAccepted: transferDialog.transferTo(text)
            }
            Button {
                objectName: "transferToNumberButton"
                text: qsTr("Transfer")
                highlighted: true
                enabled: transferNumber.text.trim().length > 0
                onClicked: transferDialog.transferTo(transferNumber.text)
            }
        }
        Label {
            visible: colleagues.count > 0
            text: qsTr("Colleagues")
            color: Style.textSecondary
            font.pixelSize: Style.fontSizeSmall
        }
        ListView {
            id: colleagues
            objectName: "transferColleagues"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, Style.logoSize * 3)
            clip: true
            model: transferDialog.viewModel.notOnVoiceLineKovModel
            delegate: ItemDelegate {
                id: colleague
                required property string contact_name
                required property string contact_number
                width: ListView.view.width
                text: contact_name
                contentItem: ControlText { control: colleague }
                Accessible.name: contact_name
                onClicked: transferDialog.transferTo(contact_number)
            }
        }
    }
}
