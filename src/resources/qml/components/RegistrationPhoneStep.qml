import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The first step: the mobile number that gets the SMS code. Continuing
// accepts the operator's service rules.
RegistrationStep {
    id: block

    property string phone
    property string serviceRulesLink
    readonly property alias typedPhone: phoneField.text
    readonly property string countryPrefix: "+7 "

    iconName: "smartphone"
    title: qsTr("Your mobile number")
    hint: qsTr("We will send a confirmation code to it by SMS")
    nextText: qsTr("Get code")
    // Something typed after the country code, in the number's shape.
    nextEnabled: phoneField.text.trim().length > countryPrefix.trim().length && phoneField.field.acceptableInput

    FormField {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        label: qsTr("Mobile phone number")
        placeholderText: qsTr("+7 (900) 123-45-67")
        text: block.phone.length > 0 ? block.phone : block.countryPrefix
        field.inputMethodHints: Qt.ImhDialableCharactersOnly
        field.focus: true
        field.validator: RegularExpressionValidator {
            regularExpression: /\+7 {0,1}\({0,1}\d{0,4}\){0,1} {0,1}\d{0,4}-{0,1}\d{0,3}-{0,1}\d{0,3}/
        }
        onAccepted: block.tryNext()
    }

    Label {
        objectName: "serviceRules"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.StyledText
        linkColor: Style.brand
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
        text: qsTr("By continuing you accept the operator's <a href=\"%1\">service rules</a>")
              .arg(block.serviceRulesLink)
        Accessible.name: qsTr("Service rules")
        onLinkActivated: link => Qt.openUrlExternally(link)

        HoverHandler { cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }
}
