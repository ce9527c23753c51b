import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Model 3.0
import Zel.Phone 3.0
import Zel.Test 1.0
import Zel.ViewModel.Utility 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The in-call screen over its real view model and the application's voice
// lines; the calls are reported as the engine would, and the actions the
// view model hands over are written down instead of run.
PageTestCase {
    id: testCase
    name: "CurrentCallsView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: viewComponent; CurrentCallsView { anchors.fill: parent } }
    Component { id: linesComponent; VoiceLinesModels {} }
    Component { id: applicationComponent; ApplicationView { anchors.fill: parent } }
    Component { id: pausesComponent; ManualPauses {} }
    Component { id: panelComponent; ReturnToCallPanel { needToShow: true; width: 400 } }

    FakeCalls { id: fake }
    GrantFixture { id: grants }
    TutorialFixture { id: tutorial }
    SignalSpy { id: pushed; signalName: "pushPageToStack" }

    property var view: null
    property var lines: null
    property int serial: 0

    // A call id of this test alone.
    function call(name) {
        return name + "-" + serial
    }

    function init() {
        ++serial
        lines = createTemporaryObject(linesComponent, testCase)
        view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        view.voiceLineModel = lines.allVoiceLinesModel
        view.show()
        fake.localParticipantInConference = false
        fake.recordActionsOf(view.viewModel)
        fake.clearActions()
    }

    // The actions of one kind handed over so far.
    function sent(kind) {
        return fake.actions.filter(action => action === kind || action.startsWith(kind + " "))
    }

    function control(name) {
        const found = findChild(view, name)
        verify(found, name)
        return found
    }

    function connected(id, number) {
        fake.dial(id, number)
        fake.establish(id)
        tryCompare(view, "currentConnected", true)
    }

    function test_outgoingCallShowsWhoAndHowLong() {
        fake.dial(call("a"), "+74951234567")
        tryVerify(() => control("partyName").text.length > 0)
        compare(control("callStatus").text, "Calling…")
        verify(control("endCallButton").enabled)
        verify(!control("acceptButton").visible)
        verify(!control("keypadButton").enabled)

        fake.establish(call("a"))
        tryVerify(() => /^\d+:\d\d$/.test(control("callStatus").text))
        verify(control("keypadButton").enabled)
        verify(control("muteButton").enabled)
        mouseClick(control("endCallButton"))
        compare(sent("IA_TerminateCall"), ["IA_TerminateCall " + call("a")])
    }

    function test_ringingCallIsAnsweredWithEnter() {
        fake.ring(call("in"), "102")
        tryCompare(view, "currentRinging", true)
        verify(control("acceptButton").visible)
        compare(control("callStatus").text, "Incoming call")
        keyClick(Qt.Key_Return)
        compare(sent("IA_AcceptIncall"), ["IA_AcceptIncall " + call("in")])
    }

    function test_holdResumeAndMute() {
        connected(call("h"), "101")
        mouseClick(control("holdButton"))
        compare(sent("IA_HoldResume"), ["IA_HoldResume " + call("h")])
        fake.hold(call("h"))
        tryCompare(view, "currentPaused", true)
        compare(control("holdButton").text, "Resume")
        verify(control("holdButton").checked)
        verify(control("callStatus").text.startsWith("On hold"))
        // Held, the microphone control waits for the call.
        verify(!control("muteButton").enabled)
        fake.resume(call("h"))
        tryCompare(view, "currentConnected", true)
        fake.clearActions()
        mouseClick(control("muteButton"))
        compare(sent("IA_Mute").length, 1)
        compare(sent("IA_SendSimpleEvent").length, 1)
    }

    function test_typedDigitsAndTheKeypadSendDtmf() {
        connected(call("d"), "101")
        keyClick("1")
        keyClick("#")
        compare(view.viewModel.dtmf, "1#")
        mouseClick(control("keypadButton"))
        tryCompare(view, "keypadOpen", true)
        const pad = control("dtmfNumberPadView")
        compare(control("dtmfText").text, "1#")
        mouseClick(control("dtmfKey5"))
        keyClick("0")
        compare(view.viewModel.dtmf, "1#50")
        compare(control("dtmfText").text, "1#50")
        compare(sent("IA_DtmfSender").length, 4)
        mouseClick(control("hideKeypadButton"))
        tryCompare(view, "keypadOpen", false)
        verify(control("callControls").visible)
    }

    function test_twoCallsOfferMergeAndTransfer() {
        connected(call("first"), "101")
        fake.hold(call("first"))
        connected(call("second"), "102")
        tryCompare(view.viewModel, "voiceLinesCount", 2)
        const row = control("lineRow_" + call("first"))
        tryCompare(row, "visible", true)
        // The tutorial about joining takes the hint's place until studied.
        tryCompare(control("conferenceTutorial"), "visible", true)
        verify(!control("conferenceHint").visible)
        // Hidden since it was made, the tutorial has its place only once
        // the layouts have been polished: a frame.
        verify(Frames.drawn(view))
        mouseClick(control("conferenceTutorialDone"))
        tryVerify(() => control("conferenceHint").visible)
        // The rows move up into the tutorial's place at the next polish.
        verify(Frames.drawn(view))
        const merge = findChild(row, "mergeLineButton")
        const transfer = findChild(row, "transferLineButton")
        verify(merge.visible)
        verify(transfer.visible)
        // Only one call may be transferred blind.
        verify(!control("transferButton").enabled)
        mouseClick(transfer)
        compare(sent("IA_TransferCalls"), ["IA_TransferCalls " + call("first")])
        fake.clearActions()
        mouseClick(merge)
        compare(sent("IA_JoinCallsToConference").length, 1)
        // The lines move into the conference at once.
        tryCompare(view.viewModel, "voiceLinesInConferenceCount", 2)
    }

    function cleanup() {
        tutorial.finish()
    }

    // The hint about joining calls is offered while there is a call to join.
    function test_conferenceHintWhileTwoCallsMayJoin() {
        connected(call("first"), "101")
        fake.hold(call("first"))
        connected(call("second"), "102")
        tryCompare(view.viewModel, "voiceLinesCount", 2)
        const row = control("lineRow_" + call("first"))
        tryCompare(row, "visible", true)
        const mergeHint = findChild(row, "mergeHint")
        const transferHint = findChild(row, "transferHint")
        tutorial.load({ conferenceDragHint: false })
        verify(mergeHint.hint.availableForDisplay)
        verify(transferHint.hint.availableForDisplay)
        // One of the twins shows, and the name is seen.
        tryVerify(() => TutorialHintManager.tutorialOnShow)
        compare(tutorial.record().conferenceDragHint, true)

        // Nothing left to join with.
        fake.end(call("second"))
        tryCompare(view.viewModel, "voiceLinesCount", 1)
        tryVerify(() => !mergeHint || !mergeHint.hint.availableForDisplay)
    }

    function test_conferenceShowsItsClockAndMembers() {
        connected(call("c1"), "101")
        connected(call("c2"), "102")
        fake.joinConference(call("c1"), true)
        fake.joinConference(call("c2"), true)
        tryCompare(view, "conferenceInFront", true)
        compare(control("partyName").text, "Conference")
        verify(!control("conferencePanel").visible)
        tryVerify(() => control("conferenceRow_" + call("c2")).visible)
        tryVerify(() => /^\d+:\d\d$/.test(control("callStatus").text))

        // The user stepped out: Resume takes them back in.
        verify(!view.inConference)
        compare(control("holdButton").text, "Resume")
        mouseClick(control("holdButton"))
        compare(sent("IA_LocalParticipantEnterToConference").length, 1)
        // In it, Hold steps out and the end button ends the whole conference.
        fake.localParticipantInConference = true
        tryCompare(view, "inConference", true, 3000)
        compare(control("holdButton").text, "Hold")
        mouseClick(control("holdButton"))
        compare(sent("IA_LocalParticipantLeaveConference").length, 1)
        mouseClick(control("endCallButton"))
        compare(sent("IA_TerminateConference").length, 1)
        fake.localParticipantInConference = false
        tryCompare(view, "inConference", false, 3000)

        // Split out, a member is a call of its own beside the conference.
        mouseClick(findChild(control("conferenceRow_" + call("c2")), "splitLineButton"))
        compare(sent("IA_RemoveFromConference").length, 1)
        fake.joinConference(call("c2"), false)
        tryCompare(view, "currentCallId", call("c2"))
        verify(control("conferencePanel").visible)
        fake.clearActions()
        mouseClick(control("endCallButton"))
        compare(sent("IA_TerminateCall"), ["IA_TerminateCall " + call("c2")])
    }

    function test_failedCallSaysWhyAndClears_data() {
        return [
            { tag: "busy", error: CallErrors.BUSY, text: "The number is busy" },
            { tag: "480", error: CallErrors.TEMPORARILY_UNAVAILABLE, text: "The subscriber is temporarily unavailable" },
            { tag: "403", error: CallErrors.FORBIDDEN, text: "Calls to this number are not allowed" },
            { tag: "no answer", error: CallErrors.UNKNOWN, text: "The call could not be completed" }
        ]
    }

    function test_failedCallSaysWhyAndClears(data) {
        const removals = createTemporaryObject(pausesComponent, testCase)
        verify(removals.take(lines.allVoiceLinesModel))
        fake.dial(call("f"), "+74951234567")
        tryCompare(view, "hasCurrent", true)
        fake.fail(call("f"), data.error)
        tryCompare(control("callErrorBanner"), "visible", true)
        compare(control("callErrorText").text, data.text)
        verify(!control("callStatus").visible)
        // The reason stays a while: the line's own removal, when it comes
        // meanwhile, waits for it.
        const hold = control("callErrorHold")
        verify(hold.timer.running)
        compare(hold.timer.interval, 3000)
        compare(removals.pauses(), [1000])
        verify(removals.runNext())
        compare(lines.allVoiceLinesCount, 1)
        verify(control("callErrorBanner").visible)
        // Its time over, the line and the screen's content go.
        hold.timer.stop()
        hold.timer.triggered()
        tryCompare(lines, "allVoiceLinesCount", 0)
    }

    function test_blindTransferToATypedNumber() {
        connected(call("t"), "101")
        mouseClick(control("transferButton"))
        const dialog = control("transferDialog")
        tryCompare(dialog, "opened", true)
        const field = findChild(dialog.contentItem, "transferNumberField")
        verify(!findChild(dialog.contentItem, "transferToNumberButton").enabled)
        field.text = " 205 "
        mouseClick(findChild(dialog.contentItem, "transferToNumberButton"))
        compare(sent("IA_TransferCallToNumber"), ["IA_TransferCallToNumber " + call("t")])
        tryCompare(dialog, "visible", false)
    }

    function test_addCallHoldsTheLineAndLeavesTheScreen() {
        connected(call("add"), "101")
        mouseClick(control("addCallButton"))
        compare(sent("IA_HoldResume"), ["IA_HoldResume " + call("add")])
        verify(!view.shown)
        verify(!view.viewModel.screenShown)
        // Shown again without a further call, the held line is resumed.
        fake.hold(call("add"))
        fake.clearActions()
        view.show()
        compare(sent("IA_HoldResume"), ["IA_HoldResume " + call("add")])
    }

    function test_hidingLeavesTheCallRunning() {
        connected(call("x"), "101")
        mouseClick(control("hideCallsButton"))
        verify(!view.visible)
        compare(sent("IA_TerminateCall"), [])
        compare(sent("IA_HoldResume"), [])
        view.show()
        verify(view.visible)
    }

    // The application page opens the screen with the first line and lets it
    // go with the last.
    function test_applicationPageKeepsTheScreenWhileCallsExist() {
        const application = createTemporaryObject(applicationComponent, testCase)
        const loader = findChild(application, "inCallLoader")
        verify(!loader.item)
        fake.dial(call("app"), "101")
        tryVerify(() => loader.item !== null)
        const screen = loader.item
        verify(screen.shown)
        compare(screen.voiceLineModel.rowCount(), 1)
        screen.hide()
        verify(!screen.visible)
        // The main window's bar asks for it again.
        application.viewModel.showCurrentCallsView()
        verify(screen.shown)
        fake.end(call("app"))
        tryVerify(() => loader.item === null, 5000)
    }

    function test_returnToCallBarNamesTheCallState() {
        const panel = createTemporaryObject(panelComponent, testCase)
        fake.dial(call("bar"), "101")
        tryCompare(panel, "detail", "Calling…")
        fake.establish(call("bar"))
        tryVerify(() => /^\d+:\d\d$/.test(panel.detail))
        fake.hold(call("bar"))
        tryCompare(panel, "detail", "On hold")
        fake.dial(call("bar2"), "102")
        tryCompare(panel, "detail", "2 calls")
        fake.end(call("bar"))
        fake.end(call("bar2"))
        tryCompare(panel, "detail", "", 5000)
    }

    // Blocking the caller is offered where the grants show the company's
    // blacklist: the page opens for the caller's number, the call goes on.
    function test_blockingTheCallerFollowsTheBlacklistGrant() {
        RoleSeparation.informator = grants.informator("employee", "zel")
        connected(call("block"), "+74957654321")
        verify(!control("blockCallerButton").visible)
        RoleSeparation.informator = grants.informator("admin", "zel")
        verify(control("blockCallerButton").visible)
        pushed.target = view.viewModel
        pushed.clear()
        verify(Frames.drawn(view))
        mouseClick(control("blockCallerButton"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/BlacklistView.qml")
        verify(!view.shown)
        compare(sent("IA_TerminateCall"), [])
        fake.end(call("block"))
        RoleSeparation.informator = null
    }
}
