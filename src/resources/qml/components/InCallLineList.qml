import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.Model 3.0
import "../styles"

// The calls other than the one in front, and the conference with its members.
ScrollView {
    id: lineList

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel
    // Who the call in front is with.
    required property var party

    Layout.fillWidth: true
    Layout.fillHeight: true
    visible: !lineList.view.keypadOpen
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
            visible: lineList.viewModel.conferenceTutorialVisible && !studied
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
                        lineList.viewModel.conferenceTutorialStudied()
                    }
                }
            }
        }

        Label {
            objectName: "conferenceHint"
            Layout.fillWidth: true
            visible: lineList.viewModel.voiceLinesCount > 1 && !lineList.viewModel.conferenceActive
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
            model: lineList.view.freeLines
            delegate: InCallLineRow {
                required property int index
                required property string voice_line_call_id
                required property string voice_line_phone_number
                required property var voice_line_contact_info
                required property int voice_line_state
                Layout.fillWidth: true
                visible: index !== lineList.view.currentRow
                objectName: "lineRow_" + voice_line_call_id
                callId: voice_line_call_id
                number: voice_line_phone_number
                contactInfo: voice_line_contact_info
                failed: voice_line_state === VoiceLine.Error
                statusText: lineList.view.statusOf(lineList.view.freeLines, index)
                readonly property bool talking: voice_line_state === VoiceLine.Connected
                                                || voice_line_state === VoiceLine.Paused
                showMerge: talking && (lineList.view.currentConnected || lineList.view.currentPaused)
                showTransfer: showMerge && !party.isService
                // Usage first: the action may move this row away.
                onClicked: {
                    lineList.viewModel.trackEvent(["switch_line"])
                    if (voice_line_state === VoiceLine.Trying)
                        lineList.viewModel.acceptIncall(callId)
                    else
                        lineList.viewModel.holdResumeCall(callId, voice_line_state === VoiceLine.Connected)
                }
                onEndClicked: lineList.viewModel.terminateCall(callId)
                onMergeClicked: {
                    lineList.viewModel.trackEvent(["conference", "start"])
                    lineList.viewModel.mergeCalls(lineList.view.currentCallId, callId)
                }
                onTransferClicked: {
                    lineList.viewModel.trackEvent(["transfer", "merge_2calls"])
                    lineList.viewModel.transferCall(callId, lineList.view.currentCallId)
                }
            }
        }

        InCallConferenceBar {
            view: lineList.view
            viewModel: lineList.viewModel
        }

        Repeater {
            objectName: "conferenceLines"
            model: lineList.view.conferenceLines
            delegate: InCallLineRow {
                required property int index
                required property string voice_line_call_id
                required property string voice_line_phone_number
                required property var voice_line_contact_info
                Layout.fillWidth: true
                Layout.leftMargin: lineList.view.conferenceInFront ? 0 : Style.spacingLarge
                objectName: "conferenceRow_" + voice_line_call_id
                callId: voice_line_call_id
                number: voice_line_phone_number
                contactInfo: voice_line_contact_info
                statusText: qsTr("In the conference")
                showSplit: true
                onSplitClicked: {
                    lineList.viewModel.trackEvent(["conference", "remove", "split"])
                    lineList.viewModel.removeFromConference(callId)
                }
                onEndClicked: {
                    lineList.viewModel.trackEvent(["conference", "remove", "end_call"])
                    lineList.viewModel.terminateCall(callId)
                }
            }
        }

        // A free talking call may join the running conference.
        Button {
            id: addToConference
            objectName: "addToConferenceButton"
            Layout.alignment: Qt.AlignHCenter
            visible: lineList.viewModel.conferenceActive && (lineList.view.currentConnected || lineList.view.currentPaused)
            flat: true
            Material.foreground: Style.textOnBrand
            text: qsTr("Add %1 to the conference").arg(lineList.party.title)
            contentItem: ControlText {
                control: addToConference
                horizontalAlignment: Text.AlignHCenter
            }
            onClicked: {
                lineList.viewModel.addToConference(lineList.view.currentCallId)
                lineList.viewModel.trackEvent(["conference", "add"])
            }
        }
    }
}
