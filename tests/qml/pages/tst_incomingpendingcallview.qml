import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The incoming-call page over its real view model: who calls, and the
// answer and decline buttons, each closing the page.
PageTestCase {
    id: testCase
    name: "IncomingPendingCallView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        IncomingPendingCallView { anchors.fill: parent; callId: "call-7"; identity: "+74951234567" }
    }

    SignalSpy { id: accepted; signalName: "accepted" }
    SignalSpy { id: declined; signalName: "declined" }
    SignalSpy { id: closed; signalName: "closed" }

    function createPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        for (const spy of [accepted, declined, closed]) {
            spy.target = page
            spy.clear()
        }
        verify(Frames.drawn(page))
        return page
    }

    function test_showsTheCallersNumber() {
        const page = createPage()
        // Nobody in the contacts has the number: the number stands for the name.
        const name = findChild(page, "callerName")
        verify(name.text.length > 0)
        compare(name.text, page.formattedNumber)
        compare(name.text.replace(/[^0-9+]/g, ""), "+74951234567")
        verify(!findChild(page, "callerNumber").visible)
        verify(findChild(page, "incomingCallLabel").visible)
    }

    function test_buttonsAnswerOrDeclineAndClose_data() {
        return [
            { tag: "accept", button: "acceptButton", accepting: true },
            { tag: "decline", button: "declineButton", accepting: false }
        ]
    }

    function test_buttonsAnswerOrDeclineAndClose(data) {
        const page = createPage()
        mouseClick(findChild(page, data.button))
        compare(accepted.count, data.accepting ? 1 : 0)
        compare(declined.count, data.accepting ? 0 : 1)
        const spy = data.accepting ? accepted : declined
        compare(spy.signalArguments[0][0], "call-7")
        compare(closed.count, 1)
    }

    function test_keyboardAnswersAndDeclines() {
        let page = createPage()
        page.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(accepted.count, 1)
        page = createPage()
        page.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(declined.count, 1)
        compare(accepted.count, 0)
    }
}
