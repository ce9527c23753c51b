import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The e-mail, which becomes the new customer's login.
RegistrationStep {
    id: block

    property string email
    readonly property alias typedEmail: emailField.text
    readonly property bool wellFormed: /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/.test(emailField.text)

    iconName: "alternate_email"
    title: qsTr("Your e-mail")
    hint: qsTr("It will be the login of your business account")
    nextText: qsTr("Continue")
    nextEnabled: wellFormed
    // The shape is told at once; the server's objections come as errorText.
    errorText: emailField.text.length > 0 && !wellFormed ? qsTr("Incorrect email") : ""

    FormField {
        id: emailField
        objectName: "emailField"
        Layout.fillWidth: true
        label: qsTr("E-mail")
        placeholderText: qsTr("name@company.com")
        text: block.email
        field.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        field.focus: true
        onAccepted: block.tryNext()
    }
}
