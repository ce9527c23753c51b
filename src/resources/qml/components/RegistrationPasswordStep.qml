import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The password of the new account, with the policy it must meet.
RegistrationStep {
    id: block

    property string password
    readonly property alias typedPassword: passwordField.text

    iconName: "lock"
    title: qsTr("Choose a password")
    hint: qsTr("You will sign in with it and your e-mail")
    nextText: qsTr("Continue")
    nextEnabled: passwordField.field.acceptableInput

    FormField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        label: qsTr("Password")
        text: block.password
        echoMode: revealButton.checked ? TextInput.Normal : TextInput.Password
        trailingSpace: revealButton.width
        field.focus: true
        field.validator: RegularExpressionValidator {
            regularExpression: /[0-9a-zA-Z\[\]!#\(\)+_\{\}\.\-]{8,16}/
        }
        onAccepted: block.tryNext()

        IconButton {
            id: revealButton
            objectName: "revealPassword"
            parent: passwordField.field
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            iconName: checked ? "visibility_off" : "visibility"
            toolTipText: checked ? qsTr("Hide password") : qsTr("Show password")
        }
    }

    Label {
        objectName: "passwordRules"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTr("• password must be at least 8 characters;\n• password must include letters and numbers;\n• password must contain an upcase letter.")
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
    }
}
