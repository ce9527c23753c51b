import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Model 3.0
import "qrc:/qml/components"

// The banner over the main page: what it says for each state of the
// account's line and its server, and whether it shows at all.
PageTestCase {
    id: testCase
    name: "ConnectionPanel"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component { id: panelComponent; ConnectionPanel { width: 400 } }

    function test_messages_data() {
        return [
            { tag: "connected", state: ConnectionStates.Connected, shown: false, text: "" },
            { tag: "no network", state: ConnectionStates.NoConnection, shown: true,
              text: "The phone line cannot be reached. Check your network." },
            { tag: "server failing", state: ConnectionStates.ServerUnavailable, shown: true,
              text: "The server is not answering properly. Trying again…" },
            { tag: "server refusing", state: ConnectionStates.ServiceRefused, shown: true,
              text: "The server refuses this account's requests. If this goes on, ask your administrator." },
            { tag: "blocked", state: ConnectionStates.AccountBlocked, shown: true,
              text: "Your account is blocked. Calls are not available." }
        ]
    }

    function test_messages(data) {
        const panel = createTemporaryObject(panelComponent, testCase, { connectionState: data.state })
        verify(panel)
        compare(panel.visible, data.shown)
        if (data.shown)
            compare(panel.Accessible.name, data.text)
    }
}
