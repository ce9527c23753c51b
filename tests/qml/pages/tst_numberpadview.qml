import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The number pad over its real view model: keys, the keyboard, pasting,
// dialling and the alerts it raises.
PageTestCase {
    id: testCase
    name: "NumberPadView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: padComponent; NumberPadView { anchors.fill: parent; visible: true } }
    // Puts text on the clipboard, as another program would.
    Component { id: clipboardComponent; TextEdit { visible: false } }

    SignalSpy { id: callRequested; signalName: "callRequested" }
    SignalSpy { id: closeRequested; signalName: "closeRequested" }
    SignalSpy { id: tonePlayed; signalName: "playDtmf" }
    SignalSpy { id: toneStopped; signalName: "stopPlayingLastDtmf" }
    SignalSpy { id: prompt; signalName: "showAccountCreationPrompt" }
    SignalSpy { id: attention; signalName: "attention" }

    function createPad() {
        const pad = createTemporaryObject(padComponent, testCase)
        verify(pad)
        callRequested.target = pad
        closeRequested.target = pad
        for (const spy of [tonePlayed, toneStopped, prompt, attention])
            spy.target = pad.viewModel
        for (const spy of [callRequested, closeRequested, tonePlayed, toneStopped, prompt, attention])
            spy.clear()
        verify(Frames.drawn(pad))
        return pad
    }

    function key(pad, sign) {
        const found = findChild(pad, "padKey" + sign)
        verify(found, "key " + sign)
        return found
    }

    function field(pad) {
        return findChild(pad, "numberField")
    }

    // A failed hold test leaves no short interval to the next.
    function cleanup() {
        PressHold.reset()
    }

    function test_keysTypeAndSoundTheirSigns() {
        const pad = createPad()
        for (const sign of ["8", "4", "9", "5", "#", "*"])
            mouseClick(key(pad, sign))
        compare(pad.number, "8495#*")
        compare(tonePlayed.count, 6)
        compare(tonePlayed.signalArguments[0][0], "8")
        compare(tonePlayed.signalArguments[4][0], "#")
        // Every release stops its tone.
        verify(toneStopped.count >= 6)
        // The keys hand the focus back to the number.
        verify(field(pad).activeFocus)
    }

    function test_holdingAKeyTypesItsSecondSign_data() {
        return [
            { tag: "0 gives +", sign: "0", second: "+" },
            { tag: "* gives a comma", sign: "*", second: "," }
        ]
    }

    function test_holdingAKeyTypesItsSecondSign(data) {
        const pad = createPad()
        mouseClick(key(pad, "7"))
        const held = key(pad, data.sign)
        // Held past the platform's interval, made short here: the second
        // sign comes while the key is still down.
        PressHold.interval = 50
        mousePress(held)
        tryCompare(pad, "number", "7" + data.second)
        mouseRelease(held)
        PressHold.reset()
        compare(pad.number, "7" + data.second)
    }

    function test_keyboardTypesDeletesAndCalls() {
        const pad = createPad()
        pad.canCall = true
        pad.focusNumber()
        for (const typed of ["1", "0", "1", ",", "5"])
            keyClick(typed)
        // Letters are no part of a number.
        keyClick(Qt.Key_A)
        compare(pad.number, "101,5")
        keyClick(Qt.Key_Backspace)
        compare(pad.number, "101,")
        keyClick("9")
        keyClick(Qt.Key_Return)
        compare(callRequested.count, 1)
        compare(callRequested.signalArguments[0][0], "101,9")
        compare(callRequested.signalArguments[0][1], "")
        compare(pad.number, "")
    }

    function test_pasteCleansTheNumber_data() {
        return [
            { tag: "formatted", clipboard: "+7 (495) 123-45-67", number: "+74951234567" },
            { tag: "with a link scheme", clipboard: "tel:8-800-555-35-35", number: "88005553535" },
            { tag: "with digits to send", clipboard: "8 495 123 45 67, 1234#", number: "84951234567,1234#" }
        ]
    }

    function test_pasteCleansTheNumber(data) {
        const pad = createPad()
        const clipboard = createTemporaryObject(clipboardComponent, testCase, { text: data.clipboard })
        clipboard.selectAll()
        clipboard.copy()
        pad.focusNumber()
        keySequence(StandardKey.Paste)
        compare(pad.number, data.number)
    }

    function test_deleteButtonRemovesTheLastSign() {
        const pad = createPad()
        const remove = findChild(pad, "deleteButton")
        verify(!remove.enabled)
        mouseClick(key(pad, "3"))
        mouseClick(key(pad, "4"))
        verify(remove.enabled)
        mouseClick(remove)
        compare(pad.number, "3")
    }

    function test_callButtonCallsWithTheNumbersSource() {
        const pad = createPad()
        pad.canCall = true
        pad.number = "+7 495 123-45-67"
        pad.fromScreen = "number_entered_from_link"
        mouseClick(findChild(pad, "callButton"))
        compare(callRequested.count, 1)
        compare(callRequested.signalArguments[0][0], "+7 495 123-45-67")
        compare(callRequested.signalArguments[0][1], "number_entered_from_link")
        compare(pad.number, "")
        compare(pad.fromScreen, "")
        // With nothing typed the last dialled number comes back (none yet).
        mouseClick(findChild(pad, "callButton"))
        compare(callRequested.count, 1)
        compare(pad.number, "")
    }

    function test_demoAccountIsOfferedAFullAccount() {
        const pad = createPad()
        pad.canCall = false
        pad.number = "101"
        pad.fromScreen = "link"
        mouseClick(findChild(pad, "callButton"))
        compare(prompt.count, 1)
        compare(prompt.signalArguments[0][0], "")
        compare(callRequested.count, 0)
        // The number stays for when the account can call.
        compare(pad.number, "101")
        compare(pad.fromScreen, "")
    }

    function test_ownNumberErrorIsShownAsAnAlert() {
        const pad = createPad()
        pad.viewModel.error("Attention", "You are dialing your current number. Try different one.")
        compare(attention.count, 1)
        compare(attention.signalArguments[0][0], "Attention")
        compare(attention.signalArguments[0][1], "You are dialing your current number. Try different one.")
        compare(attention.signalArguments[0][2], "")
        const actions = attention.signalArguments[0][3]
        compare(actions.length, 1)
        compare(actions[0].text, "OK")
    }

    function test_escapeAndTheCloseButtonCloseThePad() {
        const pad = createPad()
        pad.focusNumber()
        keyClick(Qt.Key_Escape)
        compare(closeRequested.count, 1)
        mouseClick(findChild(pad, "closePadButton"))
        compare(closeRequested.count, 2)
        // Hidden, the pad stops any tone still sounding.
        toneStopped.clear()
        pad.visible = false
        compare(toneStopped.count, 1)
    }
}
