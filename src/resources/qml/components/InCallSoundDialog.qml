import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// The sound devices of the call.
Dialog {
    id: soundDialog
    // Open, it covers what lies beneath it.
    Cover.active: true

    // The call screen: its state of the lines and its actions.
    required property var view

    // The devices to choose from and the ones in use.
    readonly property var devices: CallAudioDevices {}

    objectName: "audioDialog"

    parent: soundDialog.view
    anchors.centerIn: parent
    width: Math.min(soundDialog.view.width - 2 * Style.spacingLarge, Style.alertMaxWidth)
    modal: true
    title: qsTr("Sound devices")
    standardButtons: Dialog.Close
    onAboutToShow: soundDialog.devices.refresh()

    contentItem: ColumnLayout {
        spacing: Style.spacingSmall
        Label {
            text: qsTr("Speaker")
            color: Style.textSecondary
            font.pixelSize: Style.fontSizeSmall
        }
        ComboBox {
            id: playbackDeviceBox
            objectName: "playbackDeviceBox"
            Layout.fillWidth: true
            Accessible.name: qsTr("Speaker")
            model: soundDialog.devices.playbackDevices
            delegate: ChoiceMenuItem { comboBox: playbackDeviceBox }
            currentIndex: soundDialog.devices.playbackDevices.indexOf(soundDialog.devices.playbackDevice)
            onActivated: index => soundDialog.devices.choosePlaybackDevice(soundDialog.devices.playbackDevices[index])
        }
        Label {
            Layout.topMargin: Style.spacingSmall
            text: qsTr("Microphone")
            color: Style.textSecondary
            font.pixelSize: Style.fontSizeSmall
        }
        ComboBox {
            id: captureDeviceBox
            objectName: "captureDeviceBox"
            Layout.fillWidth: true
            Accessible.name: qsTr("Microphone")
            model: soundDialog.devices.captureDevices
            delegate: ChoiceMenuItem { comboBox: captureDeviceBox }
            currentIndex: soundDialog.devices.captureDevices.indexOf(soundDialog.devices.captureDevice)
            onActivated: index => soundDialog.devices.chooseCaptureDevice(soundDialog.devices.captureDevices[index])
        }
    }
}
