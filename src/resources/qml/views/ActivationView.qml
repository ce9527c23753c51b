import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The sign-in page: an operator account's login and password, or a saved
// account picked from the list.
Page {
    id: page

    readonly property alias viewModel: activation
    property var savedAccounts: []
    // A developer pair typed in the fields shows the zone choice instead of
    // signing in.
    property bool zoneChoiceUnlocked: false
    readonly property string zoneUnlockLogin: "zones@zelbusiness.invalid"
    readonly property string zoneUnlockPassword: "79990000000"

    readonly property bool busy: activation.state === ActivationViewModel.StateLogingInProgress
                                 || activation.state === ActivationViewModel.StateLogged
    readonly property bool formReady: Utils.textIsEmail(loginField.text)
                                      && passwordField.text.length >= activation.passwordMinLength
                                      && passwordField.text.length <= activation.passwordMaxLength

    objectName: "activationPage"

    function signIn() {
        if (!formReady || busy)
            return
        if (loginField.text === zoneUnlockLogin && passwordField.text === zoneUnlockPassword) {
            zoneChoiceUnlocked = true
            return
        }
        activation.activate(loginField.text, passwordField.text)
    }

    function action(text, fn) {
        return Utils.alertAction(page, text, fn)
    }

    background: Rectangle { color: Style.windowBackground }

    ActivationViewModel {
        id: activation

        onModelChanged: page.savedAccounts = accounts
        onActivationError: (title, text, type) => {
            if (type !== ActivationViewModel.ErrorLoginFailed && type !== ActivationViewModel.ErrorPapiLoginFailed) {
                if (type !== ActivationViewModel.ErrorNoError)
                    activation.attention(title, text, "", [
                        page.action(qsTr("Try again"), () => activation.activate(loginField.text, passwordField.text)),
                        page.action(qsTr("Close"))
                    ])
                else
                    activation.attention2(title, text, "", [page.action(qsTr("Ok"))])
            }
            activation.sendSimpleEvent(SimpleEventData.AuthorizationError, { message: text })
        }
        onEnginePushErrorOccurred: errorString => activation.attention(qsTr("Attention"),
            errorString + "\n\n" + qsTr("Notifications of incoming calls cannot be received; outgoing calls keep working."),
            "", [page.action(qsTr("Continue"))])
    }

    // The view model fills the fields (the last account, a saved one picked);
    // typing changes only the fields.
    Connections {
        target: activation
        function onLastAccountChanged() { loginField.text = activation.lastAccount }
        function onLastPasswordChanged() { passwordField.text = activation.lastPassword }
    }

    Spinner {
        anchors.centerIn: parent
        visible: activation.state === ActivationViewModel.StateSplash
        running: visible
        Accessible.name: qsTr("Starting")
    }

    ScrollView {
        id: scroller

        anchors.fill: parent
        visible: activation.state !== ActivationViewModel.StateSplash
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingHuge, Style.alertMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item { Layout.preferredHeight: Style.spacingHuge }

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Style.logoSize * 3 / 4
                implicitHeight: implicitWidth
                radius: Style.radiusLarge
                color: Style.brand

                Icon {
                    anchors.centerIn: parent
                    name: "phone_in_talk"
                    size: Style.iconSizeLarge
                    color: Style.textOnBrand
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Style.spacingTiny

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Sign in")
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Style.fontSizeTitle
                    font.weight: Font.DemiBold
                    color: Style.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Use the login and password of your business account")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textSecondary
                }
            }

            SavedAccountsList {
                objectName: "savedAccounts"
                Layout.fillWidth: true
                accounts: page.savedAccounts
                selected: loginField.text
                interactive: !page.busy
                onPicked: login => activation.accountsComboBoxActivated(login)
                onRemoveRequested: login => activation.attention2(qsTr("Remove account"),
                    qsTr("Are you sure you want remove account?"), "", [
                        page.action(qsTr("Cancel")),
                        page.action(qsTr("OK"), () => activation.removeAccount(login))
                    ])
            }

            FormField {
                id: loginField
                objectName: "loginField"
                Layout.fillWidth: true
                label: qsTr("Login")
                placeholderText: qsTr("name@company.com")
                enabled: !page.busy
                field.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                field.focus: true
                onAccepted: passwordField.field.forceActiveFocus()
            }

            FormField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                label: qsTr("Password")
                echoMode: revealButton.checked ? TextInput.Normal : TextInput.Password
                enabled: !page.busy
                trailingSpace: revealButton.width
                onAccepted: page.signIn()

                IconButton {
                    id: revealButton
                    objectName: "revealPassword"
                    parent: passwordField.field
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    checkable: true
                    // A saved password is never shown.
                    enabled: activation.lastPassword.length === 0
                    iconName: checked ? "visibility_off" : "visibility"
                    toolTipText: checked ? qsTr("Hide password") : qsTr("Show password")
                }
            }

            Button {
                id: signInButton
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.preferredHeight: Style.buttonHeight
                highlighted: true
                enabled: page.formReady && !page.busy
                text: page.busy ? qsTr("Connecting") : qsTr("Sign in")
                Accessible.name: qsTr("Sign in")
                onClicked: page.signIn()

                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Style.spacingMedium
                    height: parent.height * 0.6
                    width: height
                    visible: page.busy
                    running: visible
                }
            }

            Button {
                objectName: "registerLink"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                visible: activation.registrationEnabled
                font.capitalization: Font.MixedCase
                Material.foreground: Style.brand
                text: qsTr("Don't have an account?")
                Accessible.name: text
                onClicked: activation.startRegistration()
            }

            Button {
                id: zoneButton
                objectName: "zoneButton"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                font.capitalization: Font.MixedCase
                visible: activation.state === ActivationViewModel.StateCredentialsInput
                         && ((typeof context !== "undefined" && context.developerUiMode) || page.zoneChoiceUnlocked)
                text: activation.zoneIndex < 0 ? qsTr("Select ZONE") : zoneMenu.zoneName(activation.zoneIndex)
                Accessible.name: qsTr("Server zone")
                onClicked: zoneMenu.open()

                ZoneMenu {
                    id: zoneMenu
                    onZoneChosen: index => activation.zoneIndex = index
                }
            }

            Item { Layout.fillHeight: true }
        }
    }

    footer: Label {
        padding: Style.spacingSmall
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: qsTr("ver. %1").arg(activation.version)
        font.pixelSize: Style.fontSizeSmall
        color: Style.textDisabled
    }
}
