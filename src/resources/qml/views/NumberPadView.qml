import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The number pad over the main window's tabs: a number typed with the keys or
// the keyboard, pasted or brought by a dial link, and called. Digits after a
// comma are sent once the call has connected.
Page {
    id: numberPad

    // The number in the input row.
    property alias number: numberField.text
    // Where the number came from: "link", "number_entered_from_link", or
    // empty for a typed one. Emptied after every dial.
    property string fromScreen: ""
    readonly property alias viewModel: padViewModel
    // A demo account, or a line still being set up, is offered a full
    // account instead of a call.
    property bool canCall: !padViewModel.isDemoAccount && !padViewModel.isRegistrationInProgress
    property bool itlBilling: currentAccount.billing === "itl"
    // Whether the key tones have been prepared once.
    property bool keyTonesPrepared: false

    // A call was asked for: the number and its source as the view model got them.
    signal callRequested(string number, string fromScreen)
    // The user closed the pad.
    signal closeRequested()

    // The signs a number keeps; anything else is dropped from pasted text.
    function cleanNumber(text) {
        return text.replace(/[^0-9+*#,]/g, "")
    }

    function typeSign(sign) {
        numberField.remove(numberField.selectionStart, numberField.selectionEnd)
        numberField.insert(numberField.cursorPosition, sign)
    }

    function replaceLastSign(sign) {
        const position = numberField.cursorPosition
        if (position === 0)
            return
        numberField.remove(position - 1, position)
        numberField.insert(position - 1, sign)
    }

    function deleteSign() {
        if (numberField.selectedText.length > 0)
            numberField.remove(numberField.selectionStart, numberField.selectionEnd)
        else if (numberField.cursorPosition > 0)
            numberField.remove(numberField.cursorPosition - 1, numberField.cursorPosition)
    }

    function pasteNumber() {
        pasteBuffer.text = ""
        pasteBuffer.paste()
        const cleaned = cleanNumber(pasteBuffer.text)
        pasteBuffer.text = ""
        if (cleaned.length > 0)
            typeSign(cleaned)
    }

    function dial() {
        if (!canCall) {
            padViewModel.showAccountCreationPrompt("")
        } else if (number.length > 0) {
            const dialled = number
            const source = fromScreen
            padViewModel.makeCall(dialled, source)
            number = ""
            callRequested(dialled, source)
        } else if (itlBilling) {
            padViewModel.lastCallNumberItl()
        } else {
            number = padViewModel.lastCallNumber()
        }
        fromScreen = ""
    }

    function focusNumber() {
        numberField.forceActiveFocus()
    }

    objectName: "numberPadView"
    focus: true
    background: Rectangle { color: Style.surface }

    onVisibleChanged: {
        if (visible) {
            if (!keyTonesPrepared && Qt.platform.os !== "windows") {
                keyTonesPrepared = true
                padViewModel.stopPlayingLastDtmf()
            }
            focusNumber()
        } else {
            padViewModel.stopPlayingLastDtmf()
        }
    }

    NumberPadViewModel {
        id: padViewModel

        onError: (title, text) => padViewModel.attention(title, text, "",
                                                           [Utils.alertAction(numberPad, qsTr("OK"))])
        onLastCallNumberItlAccepted: number => numberPad.number = number
    }

    CurrentAccount {
        id: currentAccount
    }

    TextMetrics {
        id: numberMetrics
        font.family: numberField.font.family
        font.pixelSize: Style.fontSizeNumber
        text: numberField.text
    }

    // Takes the clipboard as it is, to clean it before it joins the number.
    TextInput {
        id: pasteBuffer
        visible: false
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingLarge
        spacing: Style.spacingLarge

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Style.padMaxWidth
            // One height with or without a number, so the keys stay put.
            Layout.preferredHeight: Style.padKeySize
            spacing: Style.spacingSmall

            // Balances the delete button, so the number stays centred.
            Item { implicitWidth: Style.buttonHeight }

            TextField {
                id: numberField

                objectName: "numberField"
                Layout.fillWidth: true
                // The row gives the width; the text's size follows it.
                implicitWidth: Style.padKeySize
                horizontalAlignment: Text.AlignHCenter
                // Long numbers shrink to stay whole on the row.
                font.pixelSize: Math.max(Style.fontSizeMedium, Math.min(Style.fontSizeNumber,
                    Style.fontSizeNumber * (width - leftPadding - rightPadding) / Math.max(1, numberMetrics.advanceWidth)))
                color: Style.textPrimary
                selectByMouse: true
                inputMethodHints: Qt.ImhDialableCharactersOnly
                // Numbers from dial links keep their blanks, dashes and brackets.
                validator: RegularExpressionValidator { regularExpression: /[0-9+*#,() \-]*/ }
                background: Item {}
                Accessible.name: qsTr("Number")

                onTextChanged: padViewModel.sendSimpleEvent(SimpleEventData.Dialing, { number: text })
                onAccepted: numberPad.dial()
                Keys.onPressed: event => {
                    if (event.matches(StandardKey.Paste)) {
                        numberPad.pasteNumber()
                        event.accepted = true
                    }
                }
                Keys.onEscapePressed: numberPad.closeRequested()

                // The hint stays while the field has the focus, unlike a
                // centred placeholder.
                Label {
                    anchors.centerIn: parent
                    visible: numberField.length === 0
                    text: qsTr("Enter a number")
                    font.pixelSize: Style.fontSizeLarge
                    color: Style.textDisabled
                }
            }

            IconButton {
                objectName: "deleteButton"
                iconName: "backspace"
                toolTipText: qsTr("Delete")
                opacity: numberPad.number.length > 0 ? 1 : 0
                enabled: numberPad.number.length > 0
                onClicked: {
                    numberPad.deleteSign()
                    numberPad.focusNumber()
                }
                onPressAndHold: numberPad.number = ""
            }
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Style.padMaxWidth
            Layout.topMargin: -Style.spacingMedium
            implicitHeight: Style.dividerWidth
            color: numberField.activeFocus ? Style.brand : Style.divider
        }

        GridLayout {
            objectName: "padKeys"
            Layout.alignment: Qt.AlignHCenter
            columns: 3
            rowSpacing: Style.spacingMedium
            columnSpacing: Style.spacingHuge

            Repeater {
                model: [
                    { sign: "1", letters: "" }, { sign: "2", letters: "ABC" }, { sign: "3", letters: "DEF" },
                    { sign: "4", letters: "GHI" }, { sign: "5", letters: "JKL" }, { sign: "6", letters: "MNO" },
                    { sign: "7", letters: "PQRS" }, { sign: "8", letters: "TUV" }, { sign: "9", letters: "WXYZ" },
                    { sign: "*", letters: "", second: "," }, { sign: "0", letters: "", second: "+" },
                    { sign: "#", letters: "" }
                ]

                delegate: NumberPadKey {
                    required property var modelData

                    objectName: "padKey" + modelData.sign
                    sign: modelData.sign
                    letters: modelData.letters
                    secondSign: modelData.second ? modelData.second : ""
                    onSignPressed: sign => {
                        padViewModel.playDtmf(sign)
                        numberPad.typeSign(sign)
                    }
                    onSignReleased: {
                        padViewModel.stopPlayingLastDtmf()
                        numberPad.focusNumber()
                    }
                    onSecondSignHeld: sign => numberPad.replaceLastSign(sign)
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Style.padMaxWidth

            IconButton {
                objectName: "closePadButton"
                iconName: "keyboard_hide"
                toolTipText: qsTr("Hide the number pad")
                onClicked: numberPad.closeRequested()
            }

            Item { Layout.fillWidth: true }

            RoundButton {
                id: callButton

                objectName: "callButton"
                implicitWidth: Style.padCallButtonSize
                implicitHeight: Style.padCallButtonSize
                focusPolicy: Qt.StrongFocus
                Material.background: Style.callGreen
                Accessible.name: qsTr("Call")
                ToolTip.text: qsTr("Call")
                ToolTip.visible: hovered || visualFocus
                ToolTip.delay: 600
                onClicked: numberPad.dial()

                contentItem: Icon {
                    name: "call"
                    color: Style.textOnBrand
                }
            }

            Item { Layout.fillWidth: true }

            // A desktop has no form for a new address-book contact.
            IconButton {
                id: createContactButton
                objectName: "createContactButton"
                iconName: "person_add"
                toolTipText: qsTr("Create a contact")
                visible: Qt.platform.os === "ios" || Qt.platform.os === "android"
                onClicked: padViewModel.addContact(numberPad.number)
            }
            Item {
                visible: !createContactButton.visible
                implicitWidth: Style.buttonHeight
            }
        }

        Item { Layout.fillHeight: true }
    }
}
