import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import Zel.Model 3.0
import Zel.Model.Contacts 3.0
import "../components"
import "../styles"

// The in-call screen: the call in front with who it is, its time and
// quality; the other calls and the conference beneath; the controls (mute,
// keypad, sound devices, a further call, transfer, hold) and the end button.
// It covers the window while calls exist; hiding it leaves the main window
// with its return-to-call bar.
FocusScope {
    id: callsView

    // Lent by the application page: every call line.
    property alias voiceLineModel: callsViewModel.voiceLineModel
    readonly property alias viewModel: callsViewModel
    property bool shown: false
    readonly property bool keypadOpen: keypadLoader.active

    // Rises with every change of the lines, so the values read below
    // follow them; the tick follows the clock for the durations.
    property int revision: 0
    property int tick: 0

    // Roles of the voice-line model.
    readonly property int roleDirection: 257
    readonly property int roleState: 258
    readonly property int roleCallId: 260
    readonly property int rolePhoneNumber: 261
    readonly property int roleDuration: 262
    readonly property int rolePausedDuration: 263
    readonly property int roleCallError: 264
    readonly property int roleContactInfo: 268
    readonly property int roleCallQuality: 269

    readonly property var freeLines: callsViewModel.freeVoiceLineModel
    readonly property var conferenceLines: callsViewModel.conferenceVoiceLineModel
    readonly property bool hasCurrent: { void revision; return callsViewModel.isCurrentLineActive() }
    readonly property int currentRow: hasCurrent ? callsViewModel.voiceLineCurrentIndex : -1
    readonly property int currentState: hasCurrent ? valueOf(freeLines, currentRow, roleState, -1) : -1
    readonly property string currentCallId: hasCurrent ? valueOf(freeLines, currentRow, roleCallId, "") : ""
    readonly property string currentNumber: hasCurrent ? valueOf(freeLines, currentRow, rolePhoneNumber, "") : ""
    readonly property bool currentIncoming: hasCurrent
                                            && valueOf(freeLines, currentRow, roleDirection, 0) === VoiceLine.Incoming
    readonly property bool currentConnected: currentState === VoiceLine.Connected
    readonly property bool currentPaused: currentState === VoiceLine.Paused
    readonly property bool currentRinging: currentState === VoiceLine.Trying
    readonly property bool inConference: callsViewModel.localParticipantIsInConference
    readonly property bool active: inConference || currentConnected || currentPaused
    readonly property bool conferenceInFront: !hasCurrent && callsViewModel.conferenceActive
    // With further calls listed the call in front takes less room.
    readonly property bool compact: callsViewModel.voiceLinesCount > 1
    readonly property real quality: conferenceInFront || (inConference && !currentConnected)
                                    ? callsViewModel.conferenceQuality
                                    : (hasCurrent ? valueOf(freeLines, currentRow, roleCallQuality, 0) : 0)

    objectName: "currentCallsView"
    visible: shown
    // Shown, it covers the window's pages.
    Cover.active: true

    function valueOf(model, row, role, fallback) {
        void revision
        if (!model || row < 0 || row >= model.rowCount())
            return fallback
        const value = model.data(model.index(row, 0), role)
        return value === undefined || value === null ? fallback : value
    }

    function show() {
        if (!shown) {
            callsViewModel.currentLineAutoResume()
            shown = true
        }
        forceActiveFocus()
    }

    function hide() {
        shown = false
        keypadLoader.active = false
    }

    // "m:ss", or "h:mm:ss" past an hour, of a time of day or a count of
    // seconds.
    function clock(value) {
        let seconds = 0
        if (typeof value === "number")
            seconds = value
        else if (value instanceof Date)
            seconds = value.getHours() * 3600 + value.getMinutes() * 60 + value.getSeconds()
        else if (typeof value === "string" && /^\d+:\d\d:\d\d/.test(value))
            seconds = value.split(":").slice(0, 3).reduce((sum, part) => sum * 60 + parseInt(part, 10), 0)
        const hours = Math.floor(seconds / 3600)
        const minutes = Math.floor(seconds / 60) % 60
        const rest = String(seconds % 60).padStart(2, "0")
        return hours > 0 ? hours + ":" + String(minutes).padStart(2, "0") + ":" + rest : minutes + ":" + rest
    }

    // What a line says about itself beneath its name.
    function statusOf(model, row) {
        void tick
        const state = valueOf(model, row, roleState, -1)
        switch (state) {
        case VoiceLine.Trying:
            return valueOf(model, row, roleDirection, 0) === VoiceLine.Incoming ? qsTr("Incoming call")
                                                                                : qsTr("Calling…")
        case VoiceLine.Connected:
            return clock(valueOf(model, row, roleDuration, 0))
        case VoiceLine.Paused:
            return qsTr("On hold · %1").arg(clock(valueOf(model, row, roleDuration, 0)))
        case VoiceLine.Ending:
            return qsTr("Call ended")
        case VoiceLine.Error:
            return callsViewModel.callErrorText(valueOf(model, row, roleCallError, 1))
        default:
            return ""
        }
    }

    function qualityText(value) {
        if (value >= 3.5)
            return qsTr("Good connection")
        if (value >= 2)
            return qsTr("Fair connection")
        return qsTr("Poor connection")
    }

    function openKeypad() {
        callsViewModel.trackEvent(["dtmf"])
        keypadLoader.active = true
    }

    function addCall() {
        if (!inConference && hasCurrent) {
            callsViewModel.currentLineAutoHold()
            callsViewModel.trackEvent(["add_line"])
        }
        callsViewModel.addLineClicked()
        hide()
    }

    function holdOrResume() {
        if (inConference) {
            callsViewModel.localParticipantLeaveConference()
        } else if (hasCurrent) {
            callsViewModel.currentLineHoldOrResume()
            callsViewModel.trackEvent(["hold"])
        } else {
            callsViewModel.localParticipantEnterToConference()
        }
    }

    function endCall() {
        if (inConference)
            callsViewModel.terminateConference()
        else if (callsViewModel.isCurrentLineActive())
            callsViewModel.currentLineTerminate()
        else if (callsViewModel.isConferenceActive())
            callsViewModel.terminateConference()
    }

    function openTransfer() {
        callsViewModel.trackEvent(["transfer", "to_workplace", "button"])
        transferDialog.callId = currentCallId
        transferDialog.open()
    }

    // Who the call in front is with; the head, the hero and the controls read it.
    InCallParty {
        id: currentParty
        number: callsView.currentNumber
        contactInfo: callsView.hasCurrent ? callsView.valueOf(callsView.freeLines, callsView.currentRow,
                                                              callsView.roleContactInfo, null)
                                          : null
    }

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && currentRinging && currentIncoming) {
            callsViewModel.acceptIncall(currentCallId)
            event.accepted = true
            return
        }
        const key = event.text
        if (active && key.length === 1 && "0123456789*#".indexOf(key) >= 0) {
            callsViewModel.sendDtmf(key)
            event.accepted = true
        }
    }

    CurrentCallsViewModel {
        id: callsViewModel

        screenShown: callsView.shown
        onVoiceLinesChanged: callsView.revision++
        onVoiceLineCurrentIndexChanged: callsView.revision++
        onConferenceQualityChanged: callsView.revision++
    }

    Connections {
        target: callsView.freeLines
        function onDataChanged() { callsView.revision++ }
    }

    // The digits dialled after the number go out once the call talks.
    onCurrentConnectedChanged: {
        if (currentConnected)
            dtmfTailTimer.restart()
    }
    Timer {
        id: dtmfTailTimer
        interval: Style.dtmfTailDelayMs
        onTriggered: callsViewModel.sendDtmfs()
    }

    Timer {
        interval: Style.clockTickMs
        repeat: true
        running: callsView.shown && callsViewModel.voiceLinesCount > 0
        onTriggered: callsView.tick++
    }

    // A failed call keeps its line, with its reason, long enough to be read.
    InCallErrorHold {
        id: errorHold
        objectName: "callErrorHold"
        view: callsView
        viewModel: callsViewModel
    }
    Component.onDestruction: {
        if (!callsViewModel)
            return
        if (errorHold)
            errorHold.release()
        callsViewModel.sendSimpleEvent(SimpleEventData.ConferenceAbort)
    }

    // The conference's members come and go.
    Repeater {
        model: callsView.conferenceLines
        delegate: Item {}
        onItemAdded: callsViewModel.sendSimpleEvent(SimpleEventData.ConferenceAddCall)
        onItemRemoved: {
            if (callsViewModel)
                callsViewModel.sendSimpleEvent(SimpleEventData.ConferenceRemoveCall)
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Style.brand }
            GradientStop { position: 1; color: Style.brandDark }
        }
    }

    // Clicks do not reach the window beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: callsView.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingLarge
        spacing: Style.spacingMedium

        InCallHeader {
            view: callsView
            viewModel: callsViewModel
            party: currentParty
        }

        InCallHero {
            view: callsView
            viewModel: callsViewModel
            party: currentParty
        }

        InCallLineList {
            view: callsView
            viewModel: callsViewModel
            party: currentParty
        }

        // Who the keys go to, while the keypad covers the call.
        Label {
            objectName: "keypadCaption"
            Layout.fillWidth: true
            visible: callsView.keypadOpen
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Style.textOnBrand
            opacity: 0.85
            font.pixelSize: Style.fontSizeMedium
            textFormat: Text.PlainText
            text: {
                void callsView.tick
                const who = callsView.conferenceInFront ? qsTr("Conference") : currentParty.title
                const status = callsView.conferenceInFront ? callsView.clock(callsViewModel.conferenceTime)
                                                           : callsView.statusOf(callsView.freeLines, callsView.currentRow)
                return status.length > 0 ? who + " · " + status : who
            }
        }

        Loader {
            id: keypadLoader
            objectName: "keypadLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: false
            onLoaded: item.forceActiveFocus()
            sourceComponent: DtmfNumberPadView {
                text: callsViewModel.dtmf
                onSend: key => callsViewModel.sendDtmf(key)
                onClose: {
                    keypadLoader.active = false
                    callsView.forceActiveFocus()
                }
            }
        }

        BackKeyInterceptor {
            enabled: keypadLoader.active && callsView.shown
            onBackKeyPressed: {
                keypadLoader.active = false
                callsView.forceActiveFocus()
            }
        }

        InCallActionGrid {
            view: callsView
            viewModel: callsViewModel
            party: currentParty
            onSoundDevicesClicked: audioDialog.open()
        }

        InCallAnswerButtons {
            view: callsView
            viewModel: callsViewModel
        }
    }

    InCallTransferDialog {
        id: transferDialog
        view: callsView
        viewModel: callsViewModel
    }

    InCallSoundDialog {
        id: audioDialog
        view: callsView
    }
}
