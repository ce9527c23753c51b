import QtQuick
import QtQuick.Layouts
import "../styles"

// What can be done with the call in front: mute, keypad, sound devices, a
// further call, transfer and hold.
GridLayout {
    id: grid

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel
    // Who the call in front is with.
    required property var party

    signal soundDevicesClicked()

    objectName: "callControls"
    Layout.alignment: Qt.AlignHCenter
    Layout.maximumWidth: Style.contentMaxWidth
    columns: 3
    rowSpacing: Style.spacingMedium
    columnSpacing: Style.spacingLarge
    visible: !grid.view.keypadOpen

    InCallControlButton {
        objectName: "muteButton"
        iconName: checked ? "mic_off" : "mic"
        text: checked ? qsTr("Unmute") : qsTr("Mute")
        enabled: grid.view.inConference || grid.view.currentConnected
        checked: grid.viewModel.microphoneMuted
        onClicked: {
            const mute = !grid.viewModel.microphoneMuted
            grid.viewModel.muteMicrophone(mute)
            grid.viewModel.trackEvent(["mute", mute ? "on" : "off"])
        }
    }
    InCallControlButton {
        objectName: "keypadButton"
        iconName: "dialpad"
        text: qsTr("Keypad")
        enabled: grid.view.active
        onClicked: grid.view.openKeypad()
    }
    InCallControlButton {
        objectName: "audioButton"
        iconName: "headset"
        text: qsTr("Sound")
        onClicked: grid.soundDevicesClicked()
    }
    InCallControlButton {
        objectName: "addCallButton"
        iconName: "add_call"
        text: qsTr("Add call")
        enabled: !grid.party.isService
                 && (grid.viewModel.conferenceActive
                     || (grid.viewModel.voiceLinesCount < 6 && grid.view.active))
        onClicked: grid.view.addCall()
    }
    InCallControlButton {
        objectName: "transferButton"
        iconName: "phone_forwarded"
        text: qsTr("Transfer")
        enabled: !grid.party.isService && grid.viewModel.swapEnabled
                 && grid.viewModel.voiceLinesCount === 1
                 && (grid.view.currentConnected || grid.view.currentPaused)
        onClicked: grid.view.openTransfer()
    }
    InCallControlButton {
        objectName: "holdButton"
        iconName: checked ? "play_arrow" : "pause"
        text: checked ? qsTr("Resume") : qsTr("Hold")
        enabled: grid.view.inConference || grid.view.currentConnected || grid.view.currentPaused
                 || grid.viewModel.voiceLinesInConferenceCount > 0
        checked: grid.view.inConference ? false
                                        : (grid.view.hasCurrent ? grid.view.currentPaused
                                                                : grid.viewModel.conferenceActive)
        onClicked: grid.view.holdOrResume()
    }
}
