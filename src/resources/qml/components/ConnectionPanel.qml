import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import "../styles"

// The line's state above the main page: nothing while the line is connected,
// else a banner that says what is wrong in plain words.
Rectangle {
    id: panel

    property int connectionState: ConnectionStates.Undefined

    readonly property bool connected: connectionState === ConnectionStates.Connected
                                      || connectionState === ConnectionStates.VpnDetected
    readonly property bool working: connectionState === ConnectionStates.Undefined
                                    || connectionState === ConnectionStates.Connecting
                                    || (connectionState >= ConnectionStates.ReservatingNumbers
                                        && connectionState <= ConnectionStates.CreatingAccount)
    readonly property bool blocked: connectionState === ConnectionStates.AccountBlocked
                                    || connectionState === ConnectionStates.AccountFinBlocked
                                    || connectionState === ConnectionStates.ServiceRefused

    function message(state) {
        switch (state) {
        case ConnectionStates.Undefined:
        case ConnectionStates.Connecting:
            return qsTr("Connecting to the phone line…")
        case ConnectionStates.ReservatingNumbers:
        case ConnectionStates.AddingNumbers:
        case ConnectionStates.AddingServices:
        case ConnectionStates.CreatingWorkplaces:
        case ConnectionStates.CreatingAccount:
            return qsTr("Your account is being set up…")
        case ConnectionStates.AccountBlocked:
            return qsTr("Your account is blocked. Calls are not available.")
        case ConnectionStates.AccountFinBlocked:
            return qsTr("Your account is blocked for non-payment. Top up the balance to call.")
        case ConnectionStates.NoConnection:
            return qsTr("The phone line cannot be reached. Check your network.")
        case ConnectionStates.ServerUnavailable:
            return qsTr("The server is not answering properly. Trying again…")
        case ConnectionStates.ServiceRefused:
            return qsTr("The server refuses this account's requests. If this goes on, ask your administrator.")
        default:
            return qsTr("Calls are not available right now.")
        }
    }

    visible: !connected
    // Grows to a second line so a long message is read whole on a narrow window.
    implicitHeight: visible ? Math.max(Style.panelHeight, statusText.implicitHeight + 2 * Style.spacingSmall) : 0
    color: blocked ? Style.dangerBackground : working ? Style.brandBackground : Style.warningBackground
    Accessible.role: Accessible.StatusBar
    Accessible.name: statusText.text

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.spacingLarge
        anchors.rightMargin: Style.spacingLarge
        spacing: Style.spacingSmall

        Spinner {
            Layout.preferredWidth: Style.iconSizeSmall
            Layout.preferredHeight: Style.iconSizeSmall
            visible: panel.working
            running: visible
            padding: 0
        }
        Icon {
            visible: !panel.working
            name: panel.blocked ? "block"
                  : panel.connectionState === ConnectionStates.ServerUnavailable ? "cloud_off" : "wifi_off"
            size: Style.iconSizeSmall
            color: panel.blocked ? Style.danger : Style.warning
        }
        Label {
            id: statusText
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: panel.message(panel.connectionState)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
    }
}
