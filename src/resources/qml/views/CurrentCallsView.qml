import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import Zel.Model 3.0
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

    // A failed call keeps its line, with its reason, long enough to be read;
    // then the screen clears.
    property var announcedErrors: ({})
    onRevisionChanged: {
        const lines = callsViewModel.voiceLineModel
        if (!lines)
            return
        let fresh = false
        for (let row = 0; row < lines.rowCount(); ++row) {
            if (valueOf(lines, row, roleState, -1) !== VoiceLine.Error)
                continue
            const id = valueOf(lines, row, roleCallId, "")
            if (!announcedErrors[id]) {
                announcedErrors[id] = true
                fresh = true
            }
        }
        if (fresh) {
            callsViewModel.pauseDeleteLines(true)
            errorHoldTimer.restart()
        }
    }
    Timer {
        id: errorHoldTimer
        interval: Style.callErrorShownMs
        onTriggered: callsViewModel.pauseDeleteLines(false)
    }
    Component.onDestruction: {
        if (!callsViewModel)
            return
        if (errorHoldTimer.running)
            callsViewModel.pauseDeleteLines(false)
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

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            IconButton {
                objectName: "hideCallsButton"
                iconName: "expand_more"
                iconColor: Style.textOnBrand
                toolTipText: qsTr("Back to the main window")
                onClicked: callsView.hide()
            }
            Label {
                objectName: "callsTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                color: Style.textOnBrand
                opacity: 0.85
                font.pixelSize: Style.fontSizeNormal
                textFormat: Text.PlainText
                text: callsViewModel.voiceLinesCount > 1 ? qsTr("%n calls", "", callsViewModel.voiceLinesCount)
                                                          : (callsView.conferenceInFront ? qsTr("Conference")
                                                                                         : qsTr("Call"))
            }
            IconButton {
                objectName: "blockCallerButton"
                // A caller to keep off: the company's blacklist, where the
                // grants show it, for a number that is no colleague's or service's.
                visible: RoleSeparation.blacklistGranted && callsView.currentNumber.length > 0
                         && !currentParty.isService && !(currentParty.contact && currentParty.contact.kind === 2)
                iconName: "block"
                iconColor: Style.textOnBrand
                toolTipText: qsTr("Block number")
                onClicked: {
                    callsViewModel.pushPageToStack("qrc:/qml/views/BlacklistView.qml",
                                                   { number: callsView.currentNumber })
                    callsView.hide()
                }
            }
            RowLayout {
                objectName: "qualityIndicator"
                spacing: Style.spacingTiny
                Layout.preferredWidth: Style.buttonHeight
                visible: callsView.currentConnected || callsView.conferenceInFront
                ToolTip.text: callsView.qualityText(callsView.quality)
                ToolTip.visible: qualityHover.hovered

                HoverHandler { id: qualityHover }
                Icon {
                    name: callsView.quality >= 3.5 ? "signal_cellular_alt"
                                                   : (callsView.quality >= 2 ? "signal_cellular_alt_2_bar"
                                                                             : "signal_cellular_alt_1_bar")
                    color: callsView.quality >= 2 ? Style.textOnBrand : Style.warningBackground
                }
            }
        }

        // The call in front, or the conference when no call is.
        ColumnLayout {
            objectName: "callHero"
            Layout.fillWidth: true
            Layout.topMargin: callsView.compact ? 0 : Style.spacingHuge
            spacing: Style.spacingSmall
            visible: !callsView.keypadOpen

            InCallParty {
                id: currentParty
                number: callsView.currentNumber
                contactInfo: callsView.hasCurrent ? callsView.valueOf(callsView.freeLines, callsView.currentRow,
                                                                      callsView.roleContactInfo, null)
                                                  : null
            }

            InCallAvatar {
                objectName: "partyAvatar"
                Layout.alignment: Qt.AlignHCenter
                size: callsView.compact ? Style.iconSizeHuge : Style.logoSize
                name: callsView.conferenceInFront ? "" : currentParty.name
                identityText: currentParty.identityText
                pictureReady: currentParty.pictureReady
                tint: Qt.rgba(1, 1, 1, 0.18)
                inkColor: Style.textOnBrand
                visible: !callsView.conferenceInFront
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                visible: callsView.conferenceInFront
                implicitWidth: callsView.compact ? Style.iconSizeHuge : Style.logoSize
                implicitHeight: implicitWidth
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.18)
                Icon {
                    anchors.centerIn: parent
                    name: "groups"
                    size: callsView.compact ? Style.iconSizeLarge : Style.iconSizeHuge
                    color: Style.textOnBrand
                }
            }
            Label {
                objectName: "partyName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Style.textOnBrand
                font.pixelSize: Style.fontSizeTitle
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
                text: callsView.conferenceInFront ? qsTr("Conference") : currentParty.title
            }
            TextEdit {
                objectName: "partyNumber"
                Layout.alignment: Qt.AlignHCenter
                visible: !callsView.conferenceInFront && currentParty.name.length > 0
                readOnly: true
                selectByMouse: true
                color: Style.textOnBrand
                opacity: 0.8
                font.pixelSize: Style.fontSizeMedium
                text: currentParty.formattedNumber
            }
            Label {
                objectName: "callStatus"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: callsView.currentState !== VoiceLine.Error
                color: Style.textOnBrand
                opacity: 0.85
                font.pixelSize: Style.fontSizeMedium
                textFormat: Text.PlainText
                text: {
                    void callsView.tick
                    if (callsView.conferenceInFront)
                        return callsView.clock(callsViewModel.conferenceTime)
                    return callsView.hasCurrent ? callsView.statusOf(callsView.freeLines, callsView.currentRow) : ""
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: callsView.conferenceInFront && !callsView.inConference
                color: Style.textOnBrand
                opacity: 0.8
                wrapMode: Text.Wrap
                text: qsTr("You have stepped out: the others still talk. Press Resume to return.")
            }
            Label {
                objectName: "qualityText"
                Layout.alignment: Qt.AlignHCenter
                visible: callsView.currentConnected || callsView.conferenceInFront
                color: callsView.quality >= 2 ? Style.textOnBrand : Style.warningBackground
                opacity: 0.7
                font.pixelSize: Style.fontSizeSmall
                textFormat: Text.PlainText
                text: callsView.qualityText(callsView.quality)
            }

            // Why the call ended, plainly.
            Rectangle {
                objectName: "callErrorBanner"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Style.spacingSmall
                Layout.maximumWidth: parent.width
                visible: callsView.currentState === VoiceLine.Error
                implicitWidth: errorRow.implicitWidth + 2 * Style.spacingLarge
                implicitHeight: errorRow.implicitHeight + 2 * Style.spacingMedium
                radius: Style.radiusMedium
                color: Style.dangerBackground

                RowLayout {
                    id: errorRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * Style.spacingLarge)
                    spacing: Style.spacingSmall
                    Icon {
                        name: "error_outline"
                        color: Style.danger
                    }
                    Label {
                        objectName: "callErrorText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: Style.danger
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        textFormat: Text.PlainText
                        text: callsView.currentState === VoiceLine.Error
                              ? callsView.statusOf(callsView.freeLines, callsView.currentRow) : ""
                    }
                }
            }
        }

        // The other calls and the conference.
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !callsView.keypadOpen
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: parent.width
                spacing: Style.spacingSmall

                // Once, the first time two calls talk: what can be done
                // with them.
                Rectangle {
                    id: conferenceTutorial
                    objectName: "conferenceTutorial"

                    property bool studied: false

                    Layout.fillWidth: true
                    visible: callsViewModel.conferenceTutorialVisible && !studied
                    implicitHeight: tutorialRow.implicitHeight + 2 * Style.spacingMedium
                    radius: Style.radiusMedium
                    color: Style.surface

                    RowLayout {
                        id: tutorialRow
                        anchors.fill: parent
                        anchors.margins: Style.spacingMedium
                        spacing: Style.spacingSmall
                        Icon {
                            name: "lightbulb"
                            color: Style.brand
                        }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            color: Style.textPrimary
                            font.pixelSize: Style.fontSizeSmall
                            text: qsTr("Two calls at once: merge them into a conference, or connect the two callers to each other and leave")
                        }
                        Button {
                            objectName: "conferenceTutorialDone"
                            flat: true
                            text: qsTr("Got it")
                            onClicked: {
                                conferenceTutorial.studied = true
                                callsViewModel.conferenceTutorialStudied()
                            }
                        }
                    }
                }

                Label {
                    objectName: "conferenceHint"
                    Layout.fillWidth: true
                    visible: callsViewModel.voiceLinesCount > 1 && !callsViewModel.conferenceActive
                             && !conferenceTutorial.visible
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Style.textOnBrand
                    opacity: 0.7
                    font.pixelSize: Style.fontSizeSmall
                    text: qsTr("Merge calls into a conference, or transfer one caller to the other, with the buttons beside a call")
                }

                Repeater {
                    objectName: "otherLines"
                    model: callsView.freeLines
                    delegate: InCallLineRow {
                        required property int index
                        required property string voice_line_call_id
                        required property string voice_line_phone_number
                        required property var voice_line_contact_info
                        required property int voice_line_state
                        Layout.fillWidth: true
                        visible: index !== callsView.currentRow
                        objectName: "lineRow_" + voice_line_call_id
                        callId: voice_line_call_id
                        number: voice_line_phone_number
                        contactInfo: voice_line_contact_info
                        failed: voice_line_state === VoiceLine.Error
                        statusText: callsView.statusOf(callsView.freeLines, index)
                        readonly property bool talking: voice_line_state === VoiceLine.Connected
                                                        || voice_line_state === VoiceLine.Paused
                        showMerge: talking && (callsView.currentConnected || callsView.currentPaused)
                        showTransfer: showMerge && !party.isService
                        // Usage first: the action may move this row away.
                        onClicked: {
                            callsViewModel.trackEvent(["switch_line"])
                            if (voice_line_state === VoiceLine.Trying)
                                callsViewModel.acceptIncall(callId)
                            else
                                callsViewModel.holdResumeCall(callId, voice_line_state === VoiceLine.Connected)
                        }
                        onEndClicked: callsViewModel.terminateCall(callId)
                        onMergeClicked: {
                            callsViewModel.trackEvent(["conference", "start"])
                            callsViewModel.mergeCalls(callsView.currentCallId, callId)
                        }
                        onTransferClicked: {
                            callsViewModel.trackEvent(["transfer", "merge_2calls"])
                            callsViewModel.transferCall(callId, callsView.currentCallId)
                        }
                    }
                }

                // The conference, its clock and its members.
                ItemDelegate {
                    objectName: "conferencePanel"
                    Layout.fillWidth: true
                    Layout.topMargin: Style.spacingSmall
                    // In front, the conference has the screen's head already.
                    visible: callsViewModel.conferenceActive && !callsView.conferenceInFront
                    Accessible.name: qsTr("Conference")
                    horizontalPadding: Style.spacingMedium
                    background: Rectangle {
                        radius: Style.radiusMedium
                        color: Qt.rgba(1, 1, 1, parent.down ? 0.22 : 0.1)
                    }
                    contentItem: RowLayout {
                        spacing: Style.spacingSmall
                        Icon {
                            name: "groups"
                            color: Style.textOnBrand
                        }
                        Label {
                            Layout.fillWidth: true
                            color: Style.textOnBrand
                            font.weight: Font.DemiBold
                            textFormat: Text.PlainText
                            text: qsTr("Conference · %1").arg(callsView.clock(callsViewModel.conferenceTime))
                        }
                        Label {
                            color: Style.textOnBrand
                            opacity: 0.8
                            font.pixelSize: Style.fontSizeSmall
                            textFormat: Text.PlainText
                            text: callsView.inConference ? qsTr("You are in") : qsTr("Join")
                        }
                    }
                    // A conference line dropped on the screen's list joins it
                    // as well; a click takes the user in.
                    onClicked: {
                        if (!callsView.inConference)
                            callsViewModel.localParticipantEnterToConference()
                    }
                }

                Repeater {
                    objectName: "conferenceLines"
                    model: callsView.conferenceLines
                    delegate: InCallLineRow {
                        required property int index
                        required property string voice_line_call_id
                        required property string voice_line_phone_number
                        required property var voice_line_contact_info
                        Layout.fillWidth: true
                        Layout.leftMargin: callsView.conferenceInFront ? 0 : Style.spacingLarge
                        objectName: "conferenceRow_" + voice_line_call_id
                        callId: voice_line_call_id
                        number: voice_line_phone_number
                        contactInfo: voice_line_contact_info
                        statusText: qsTr("In the conference")
                        showSplit: true
                        onSplitClicked: {
                            callsViewModel.trackEvent(["conference", "remove", "split"])
                            callsViewModel.removeFromConference(callId)
                        }
                        onEndClicked: {
                            callsViewModel.trackEvent(["conference", "remove", "end_call"])
                            callsViewModel.terminateCall(callId)
                        }
                    }
                }

                // A free talking call may join the running conference.
                Button {
                    id: addToConference
                    objectName: "addToConferenceButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: callsViewModel.conferenceActive && (callsView.currentConnected || callsView.currentPaused)
                    flat: true
                    Material.foreground: Style.textOnBrand
                    text: qsTr("Add %1 to the conference").arg(currentParty.title)
                    contentItem: ControlText {
                        control: addToConference
                        horizontalAlignment: Text.AlignHCenter
                    }
                    onClicked: {
                        callsViewModel.addToConference(callsView.currentCallId)
                        callsViewModel.trackEvent(["conference", "add"])
                    }
                }
            }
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

        GridLayout {
            objectName: "callControls"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Style.contentMaxWidth
            columns: 3
            rowSpacing: Style.spacingMedium
            columnSpacing: Style.spacingLarge
            visible: !callsView.keypadOpen

            InCallControlButton {
                objectName: "muteButton"
                iconName: checked ? "mic_off" : "mic"
                text: checked ? qsTr("Unmute") : qsTr("Mute")
                enabled: callsView.inConference || callsView.currentConnected
                checked: callsViewModel.microphoneMuted
                onClicked: {
                    const mute = !callsViewModel.microphoneMuted
                    callsViewModel.muteMicrophone(mute)
                    callsViewModel.trackEvent(["mute", mute ? "on" : "off"])
                }
            }
            InCallControlButton {
                objectName: "keypadButton"
                iconName: "dialpad"
                text: qsTr("Keypad")
                enabled: callsView.active
                onClicked: callsView.openKeypad()
            }
            InCallControlButton {
                objectName: "audioButton"
                iconName: "headset"
                text: qsTr("Sound")
                onClicked: audioDialog.open()
            }
            InCallControlButton {
                objectName: "addCallButton"
                iconName: "add_call"
                text: qsTr("Add call")
                enabled: !currentParty.isService
                         && (callsViewModel.conferenceActive
                             || (callsViewModel.voiceLinesCount < 6 && callsView.active))
                onClicked: callsView.addCall()
            }
            InCallControlButton {
                objectName: "transferButton"
                iconName: "phone_forwarded"
                text: qsTr("Transfer")
                enabled: !currentParty.isService && callsViewModel.swapEnabled
                         && callsViewModel.voiceLinesCount === 1
                         && (callsView.currentConnected || callsView.currentPaused)
                onClicked: callsView.openTransfer()
            }
            InCallControlButton {
                objectName: "holdButton"
                iconName: checked ? "play_arrow" : "pause"
                text: checked ? qsTr("Resume") : qsTr("Hold")
                enabled: callsView.inConference || callsView.currentConnected || callsView.currentPaused
                         || callsViewModel.voiceLinesInConferenceCount > 0
                checked: callsView.inConference ? false
                                                : (callsView.hasCurrent ? callsView.currentPaused
                                                                        : callsViewModel.conferenceActive)
                onClicked: callsView.holdOrResume()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Style.spacingSmall
            spacing: Style.spacingHuge * 2

            RoundButton {
                objectName: "acceptButton"
                visible: callsView.currentRinging && callsView.currentIncoming
                implicitWidth: Style.logoSize * 0.7
                implicitHeight: implicitWidth
                Accessible.name: qsTr("Answer")
                ToolTip.text: qsTr("Answer (Enter)")
                ToolTip.visible: hovered
                Material.background: Style.callGreen
                contentItem: Icon {
                    name: "call"
                    size: Style.iconSizeLarge
                    color: Style.textOnBrand
                }
                onClicked: callsViewModel.acceptIncall(callsView.currentCallId)
            }
            RoundButton {
                objectName: "endCallButton"
                enabled: callsViewModel.isConferenceActive() || callsView.active || callsView.currentRinging
                implicitWidth: Style.logoSize * 0.7
                implicitHeight: implicitWidth
                Accessible.name: callsView.inConference ? qsTr("End conference") : qsTr("End call")
                ToolTip.text: Accessible.name
                ToolTip.visible: hovered
                Material.background: Style.callRed
                contentItem: Icon {
                    name: "call_end"
                    size: Style.iconSizeLarge
                    color: Style.textOnBrand
                }
                onClicked: callsView.endCall()
            }
        }
    }

    // Blind transfer: a colleague from the list or any number.
    Dialog {
        id: transferDialog
        objectName: "transferDialog"

        property string callId

        parent: callsView
        anchors.centerIn: parent
        width: Math.min(callsView.width - 2 * Style.spacingLarge, Style.alertMaxWidth)
        height: Math.min(callsView.height - 2 * Style.spacingHuge, implicitHeight)
        modal: true
        title: qsTr("Transfer the call")
        standardButtons: Dialog.Cancel
        onOpened: transferNumber.forceActiveFocus()
        onClosed: transferNumber.text = ""

        function transferTo(number) {
            const target = number.trim()
            if (target.length === 0)
                return
            callsViewModel.transferCallToNumber(callId, target)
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
                model: callsViewModel.notOnVoiceLineKovModel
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

    CallAudioDevices { id: devices }

    // The sound devices of the call.
    Dialog {
        id: audioDialog
        objectName: "audioDialog"

        parent: callsView
        anchors.centerIn: parent
        width: Math.min(callsView.width - 2 * Style.spacingLarge, Style.alertMaxWidth)
        modal: true
        title: qsTr("Sound devices")
        standardButtons: Dialog.Close
        onAboutToShow: devices.refresh()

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
                model: devices.playbackDevices
                delegate: ChoiceMenuItem { comboBox: playbackDeviceBox }
                currentIndex: devices.playbackDevices.indexOf(devices.playbackDevice)
                onActivated: index => devices.choosePlaybackDevice(devices.playbackDevices[index])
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
                model: devices.captureDevices
                delegate: ChoiceMenuItem { comboBox: captureDeviceBox }
                currentIndex: devices.captureDevices.indexOf(devices.captureDevice)
                onActivated: index => devices.chooseCaptureDevice(devices.captureDevices[index])
            }
        }
    }
}
