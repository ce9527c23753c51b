import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// A ringing incoming call: who calls, and the answer and decline buttons.
// Each button answers through the view model and closes the page.
Page {
    id: incomingCall

    // The ringing call and the caller's number.
    property string callId
    property string identity
    // The line's contact information where it carries one; else the page
    // looks the number up itself.
    property var info: null

    readonly property alias viewModel: incomingViewModel
    // The line's own lookup when it came with one.
    readonly property var lookup: info ? info : contactInfo
    readonly property string callerName: lookup.contact ? lookup.contact.fullName : ""
    readonly property string numberDescription: lookup.phoneNumberDescr
    readonly property string formattedNumber: typeof context !== "undefined"
                                              ? context.formatter.number.format(identity) : identity

    signal accepted(string callId)
    signal declined(string callId)
    // After either button: the page is done.
    signal closed()

    function accept() {
        incomingViewModel.acceptIncall(callId)
        accepted(callId)
        closed()
    }

    function decline() {
        incomingViewModel.terminateInCall(callId)
        declined(callId)
        closed()
    }

    objectName: "incomingPendingCallView"
    focus: true
    Keys.onReturnPressed: accept()
    Keys.onEnterPressed: accept()
    Keys.onEscapePressed: decline()

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0.0; color: Style.brandDark }
            GradientStop { position: 1.0; color: Style.brand }
        }
    }

    IncomingPendingCallViewModel {
        id: incomingViewModel
    }

    ContactInfoRequester {
        id: contactInfo
        identity: incomingCall.info ? "" : incomingCall.identity
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingHuge
        spacing: Style.spacingMedium

        Label {
            id: incomingCallLabel
            objectName: "incomingCallLabel"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Style.spacingHuge
            text: qsTr("Incoming call")
            font.pixelSize: Style.fontSizeMedium
            color: Style.textOnBrand
            opacity: 0.85

            Pulse {
                target: incomingCallLabel
                from: 0.85
                to: 0.4
                period: Style.durationNormal * 8
            }
        }

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.incomingAvatarSize
            implicitHeight: Style.incomingAvatarSize
            radius: width / 2
            color: Style.brandBackground

            Label {
                anchors.centerIn: parent
                visible: incomingCall.callerName.length > 0
                textFormat: Text.PlainText
                text: incomingCall.callerName.split(" ").filter(part => part.length > 0).slice(0, 2)
                      .map(part => part[0].toUpperCase()).join("")
                font.pixelSize: Style.fontSizeTitle * 1.5
                color: Style.brandDark
            }
            Icon {
                anchors.centerIn: parent
                visible: incomingCall.callerName.length === 0
                name: "person"
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }

        TextEdit {
            objectName: "callerName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            readOnly: true
            selectByMouse: true
            text: incomingCall.callerName.length > 0 ? incomingCall.callerName : incomingCall.formattedNumber
            font.pixelSize: Style.fontSizeTitle
            color: Style.textOnBrand
            selectionColor: Style.brandDark
            Accessible.name: qsTr("Caller")
        }
        Label {
            objectName: "numberDescription"
            Layout.alignment: Qt.AlignHCenter
            visible: text.length > 0
            textFormat: Text.PlainText
            text: incomingCall.numberDescription
            font.pixelSize: Style.fontSizeNormal
            color: Style.textOnBrand
            opacity: 0.85
        }
        TextEdit {
            objectName: "callerNumber"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: incomingCall.callerName.length > 0
            readOnly: true
            selectByMouse: true
            text: incomingCall.formattedNumber
            font.pixelSize: Style.fontSizeMedium
            color: Style.textOnBrand
            selectionColor: Style.brandDark
            Accessible.name: qsTr("Number")
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Style.spacingHuge
            spacing: Style.spacingHuge * 3

            Repeater {
                model: [
                    { name: "declineButton", text: qsTr("Decline"), icon: "call_end", color: Style.callRed },
                    { name: "acceptButton", text: qsTr("Accept"), icon: "call", color: Style.callGreen }
                ]

                delegate: ColumnLayout {
                    required property var modelData
                    spacing: Style.spacingSmall

                    RoundButton {
                        objectName: modelData.name
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: Style.padCallButtonSize
                        implicitHeight: Style.padCallButtonSize
                        focusPolicy: Qt.StrongFocus
                        Material.background: modelData.color
                        Accessible.name: modelData.text
                        onClicked: modelData.name === "acceptButton" ? incomingCall.accept() : incomingCall.decline()

                        contentItem: Icon {
                            name: modelData.icon
                            color: Style.textOnBrand
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        textFormat: Text.PlainText
                        text: modelData.text
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textOnBrand
                    }
                }
            }
        }
    }
}
