import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The fields of a workplace over its form's view model (EditWorkplaceViewModel):
// name, position, extension, the sign-in e-mail and password (when
// withCredentials), and the number the workplace shows when it calls. What
// the person types goes to the view model at once; values the view model
// receives (a colleague's stored data) show in the fields. Under each field
// the reason of its last refusal; the server may refuse the sign-in e-mail or
// password also where the form hides them, and then says so below the fields.
ColumnLayout {
    id: form

    required property var viewModel
    property bool withCredentials: true

    // Enter in a field.
    signal submitted()

    spacing: Style.spacingMedium

    // Refusals of fields the form does not show, each with the field's name.
    readonly property var hiddenRefusals: withCredentials ? []
        : [viewModel.emailError.length > 0 ? qsTr("E-mail: %1").arg(viewModel.emailError) : "",
           viewModel.passwordError.length > 0 ? qsTr("Password: %1").arg(viewModel.passwordError) : ""]
          .filter(text => text.length > 0)

    function focusFirst() {
        nameField.field.forceActiveFocus()
    }

    WorkplaceField {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: qsTr("Name")
        placeholderText: qsTr("First and last name")
        text: form.viewModel.name
        errorText: form.viewModel.nameError
        field.maximumLength: 120
        onEdited: text => form.viewModel.name = text
        onAccepted: form.submitted()
    }
    WorkplaceField {
        objectName: "positionField"
        Layout.fillWidth: true
        label: qsTr("Position")
        placeholderText: qsTr("Sales manager, reception...")
        text: form.viewModel.position
        errorText: form.viewModel.positionError
        field.maximumLength: 41
        onEdited: text => form.viewModel.position = text
        onAccepted: form.submitted()
    }
    WorkplaceField {
        objectName: "extensionField"
        Layout.fillWidth: true
        label: qsTr("Extension")
        placeholderText: qsTr("3 or 4 digits")
        text: form.viewModel.extension
        errorText: form.viewModel.extensionError
        field.maximumLength: 4
        field.inputMethodHints: Qt.ImhDigitsOnly
        field.validator: RegularExpressionValidator { regularExpression: /[0-9]{3,4}/ }
        onEdited: text => form.viewModel.extension = text
        onAccepted: form.submitted()
    }
    WorkplaceField {
        objectName: "emailField"
        Layout.fillWidth: true
        visible: form.withCredentials
        label: qsTr("E-mail")
        placeholderText: qsTr("The colleague signs in with it")
        text: form.viewModel.email
        errorText: form.viewModel.emailError
        field.maximumLength: 128
        field.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        field.validator: RegularExpressionValidator {
            regularExpression: /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/
        }
        onEdited: text => form.viewModel.email = text
        onAccepted: form.submitted()
    }
    WorkplaceField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        visible: form.withCredentials
        label: qsTr("Password")
        text: form.viewModel.password
        errorText: form.viewModel.passwordError
        echoMode: revealButton.checked ? TextInput.Normal : TextInput.Password
        trailingSpace: revealButton.width
        field.maximumLength: 16
        field.validator: RegularExpressionValidator { regularExpression: /[0-9a-zA-Z\[\]!#\(\)+_\{\}\.\-]{8,16}/ }
        onEdited: text => form.viewModel.password = text
        onAccepted: form.submitted()

        IconButton {
            id: revealButton
            objectName: "revealWorkplacePassword"
            parent: passwordField.field
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            iconName: checked ? "visibility_off" : "visibility"
            toolTipText: checked ? qsTr("Hide password") : qsTr("Show password")
        }
    }
    Label {
        Layout.fillWidth: true
        visible: form.withCredentials
        text: qsTr("8 to 16 Latin letters, digits and [ ] ! # ( ) + _ { } . -, with a capital letter and a digit.")
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
    }

    Rectangle {
        objectName: "hiddenFieldsRefusal"
        Layout.fillWidth: true
        visible: form.hiddenRefusals.length > 0
        implicitHeight: refusalRow.implicitHeight + 2 * Style.spacingSmall
        radius: Style.radiusMedium
        color: Style.dangerBackground

        RowLayout {
            id: refusalRow
            anchors.fill: parent
            anchors.leftMargin: Style.spacingMedium
            anchors.rightMargin: Style.spacingMedium
            spacing: Style.spacingSmall

            Icon {
                Layout.alignment: Qt.AlignTop
                name: "error_outline"
                color: Style.danger
            }
            Label {
                objectName: "hiddenFieldsRefusalText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: qsTr("The server did not accept the changes:") + "\n" + form.hiddenRefusals.join("\n")
                wrapMode: Text.Wrap
                color: Style.textPrimary
            }
        }
    }

    // The number colleagues and customers see when the workplace calls.
    ColumnLayout {
        Layout.fillWidth: true
        visible: form.viewModel.canSetDefinedNumber && callerNumber.count > 0
        spacing: Style.spacingTiny

        Label {
            text: qsTr("Caller number")
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
        ComboBox {
            id: callerNumber
            objectName: "workplaceCallerNumber"
            Layout.fillWidth: true
            model: form.viewModel.definedNumbersModel
            textRole: "defined_number_name"
            valueRole: "defined_number_value"
            currentIndex: form.viewModel.definedNumbersModel.currentIndex
            displayText: currentIndex >= 0 ? currentText : qsTr("Not chosen")
            Accessible.name: qsTr("Caller number")
            onActivated: index => {
                form.viewModel.definedNumbersModel.currentIndex = index
                currentIndex = Qt.binding(() => form.viewModel.definedNumbersModel.currentIndex)
            }
        }
    }
}
