import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The SMS code: six digit cells over one hidden field (so a pasted code
// fills them all), and a new code offered once a minute has passed.
RegistrationStep {
    id: block

    property string phone
    readonly property alias code: codeInput.text
    readonly property int codeLength: 6
    readonly property int resendDelaySeconds: 60
    property int secondsLeft: resendDelaySeconds

    signal newCodeRequested()

    function restartCountdown() {
        secondsLeft = resendDelaySeconds
        countdown.restart()
    }

    function clockText(seconds) {
        const minutes = Math.floor(seconds / 60)
        const rest = seconds % 60
        return (minutes < 10 ? "0" : "") + minutes + ":" + (rest < 10 ? "0" : "") + rest
    }

    iconName: "sms"
    title: qsTr("Enter the code")
    hint: block.phone.length > 0 ? qsTr("We sent a six-digit code to %1").arg(block.phone)
                                 : qsTr("We sent you a six-digit code")
    nextText: qsTr("Confirm")
    nextEnabled: codeInput.text.length === codeLength

    Item {
        Layout.fillWidth: true
        implicitHeight: cells.implicitHeight

        TextInput {
            id: codeInput
            objectName: "codeField"
            anchors.fill: cells
            opacity: 0
            maximumLength: block.codeLength
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /\d{0,6}/ }
            focus: true
            cursorVisible: false
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("SMS code")
            onAccepted: block.tryNext()
        }

        Row {
            id: cells
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Style.spacingSmall

            Repeater {
                model: block.codeLength

                Rectangle {
                    required property int index
                    readonly property bool current: codeInput.activeFocus
                                                    && index === Math.min(codeInput.text.length, block.codeLength - 1)

                    width: Style.buttonHeight
                    height: Style.buttonHeight * 1.2
                    radius: Style.radiusSmall
                    color: Style.surface
                    border.width: current ? 2 * Style.dividerWidth : Style.dividerWidth
                    border.color: current ? Style.brand : Style.divider

                    Label {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: codeInput.text.charAt(parent.index)
                        font.pixelSize: Style.fontSizeLarge
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: cells
            cursorShape: Qt.IBeamCursor
            onClicked: codeInput.forceActiveFocus()
        }
    }

    Label {
        objectName: "countdownLabel"
        Layout.fillWidth: true
        visible: block.secondsLeft > 0
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: qsTr("New SMS can be requested in ") + block.clockText(block.secondsLeft)
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
    }

    Button {
        objectName: "newCodeButton"
        Layout.alignment: Qt.AlignHCenter
        visible: block.secondsLeft <= 0
        enabled: !block.busy
        flat: true
        font.capitalization: Font.MixedCase
        text: qsTr("Send new SMS code")
        Accessible.name: text
        onClicked: block.newCodeRequested()
    }

    Timer {
        id: countdown
        interval: Style.clockTickMs
        repeat: true
        running: true
        onTriggered: {
            block.secondsLeft = Math.max(0, block.secondsLeft - 1)
            if (block.secondsLeft === 0)
                stop()
        }
    }
}
