import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import "qrc:/qml/components"
import "RemoteTextChecks.js" as Checks

// Names and messages from the server, a caller or a device, in the shared
// pieces every page draws them with: shown as written, markup and all, and
// no picture named in them is fetched.
PageTestCase {
    id: testCase
    name: "RemoteText"
    width: 400
    height: 700
    visible: true
    when: windowShown

    readonly property string tracker: "http://127.0.0.1:9/tracker.png"
    readonly property string hostileName: "<b>Boss</b> <img src=\"" + tracker + "\">"
    readonly property string hostilePosition: "<font size=\"7\" color=\"red\">CEO</font>"

    Component { id: contactRow; ContactRow { width: 400 } }
    Component { id: pageHeader; PageHeader { width: 400 } }
    Component { id: emptyState; EmptyState { width: 400 } }
    Component { id: errorBanner; ErrorBanner { width: 400 } }
    Component {
        id: recordRow
        RecordRow {
            width: 400
            index: 0
            call_type: "in"
            user_number: "101"
            out_number: "+79161234567"
            duration_string: "00:42"
            time: "12:00"
            record_id: "r1"
        }
    }
    Component {
        id: button
        Button {
            id: plainButton
            contentItem: ControlText { control: plainButton }
        }
    }
    Component {
        id: comboBox
        ComboBox {
            id: combo
            width: 300
            delegate: ChoiceMenuItem { comboBox: combo }
        }
    }
    // A rich text that names a picture: the control that the log sees fetches.
    Component { id: richText; Text { textFormat: Text.RichText } }

    function init() {
        networkRequests.clear()
    }

    // After the pieces under test were drawn, a rich text fetches a picture of
    // its own; the loader serves requests in order, so once that one is in
    // the log, any the pieces had made would be there before it.
    property int controls: 0
    function verifyNothingFetchedBefore() {
        // Pictures are cached for the process: each check names a new one.
        const control = "http://127.0.0.1:9/control-remotetext-" + (++controls) + ".png"
        const rich = createTemporaryObject(richText, testCase, { text: "<img src=\"" + control + "\">" })
        verify(Frames.drawn(rich))
        tryVerify(() => networkRequests.urls().indexOf(control) >= 0, 5000)
        compare(networkRequests.urls().indexOf(tracker), -1, "fetched " + tracker)
    }

    function test_piecesShowRemoteTextAsWritten_data() {
        return [
            { tag: "contact row", component: contactRow,
              properties: { name: hostileName, detail: hostilePosition } },
            { tag: "record row", component: recordRow,
              properties: { user_name: hostileName, out_name: hostilePosition } },
            { tag: "page header", component: pageHeader, properties: { title: hostileName } },
            { tag: "empty state", component: emptyState, properties: { title: hostileName, hint: hostilePosition } },
            { tag: "error banner", component: errorBanner, properties: { text: hostileName } },
            { tag: "button", component: button, properties: { text: hostileName } },
        ]
    }

    function test_piecesShowRemoteTextAsWritten(data) {
        const item = createTemporaryObject(data.component, testCase, data.properties)
        verify(item)
        verify(Frames.drawn(item))
        Checks.verifyShownAsWritten(testCase, item, "<b>Boss</b>")
        verifyNothingFetchedBefore()
    }

    // The entries of a drop-down (device names, the server's names of numbers).
    function test_dropDownEntriesShowRemoteTextAsWritten() {
        const combo = createTemporaryObject(comboBox, testCase, { model: ["Plain headset", hostileName] })
        verify(combo)
        combo.popup.open()
        tryVerify(() => combo.popup.opened, 5000)
        verify(Frames.drawn(combo.popup.contentItem))
        Checks.verifyShownAsWritten(testCase, combo.popup.contentItem, "<b>Boss</b>")
        combo.popup.close()
        verifyNothingFetchedBefore()
    }
}
