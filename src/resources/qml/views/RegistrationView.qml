import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// A new customer's self-registration: one step at a time (mobile number,
// SMS code, e-mail, password), then the wait while the account is made.
// The view model decides the steps; the page shows the current one.
Page {
    id: page

    readonly property alias viewModel: registration
    property alias bundleName: registration.bundleName
    // The step whose inputs are shown; the wait and the failure keep it.
    property int inputState: RegistrationViewModel.StatePhoneInput
    property string errorText
    // A step's request is on its way.
    property bool waiting: false
    property bool registered: false
    // Where the operator's service rules are published.
    property string serviceRulesLink: "https://www.zel.invalid/business/offer"
    // In the account-creation pop-up: where back and cancel lead is the
    // pop-up's to decide (a signed-in demo user is not sent to the sign-in
    // page), and the pop-up can be closed from the bar.
    property bool hosted: false

    // For a container that offers the tariff packages; choosing one writes
    // bundleName and calls the view model's nextState() again.
    signal packageSelectionRequested()
    // The new customer's account was made and is being signed in.
    signal accountRegistered()
    // Hosted: the user leaves the registration (back from its first step,
    // or cancel after a failure), or closes the pop-up.
    signal leaveRequested()
    signal closeRequested()

    objectName: "registrationPage"

    readonly property var stepComponents: ({
        [RegistrationViewModel.StatePhoneInput]: phoneStep,
        [RegistrationViewModel.StateSmsCodeInput]: codeStep,
        [RegistrationViewModel.StateEmailInput]: emailStep,
        [RegistrationViewModel.StatePasswordInput]: passwordStep
    })
    readonly property bool inProgress: registration.state === RegistrationViewModel.StateRegistationInProgress
                                       || page.registered

    function leave() {
        const stack = page.StackView.view
        if (page.hosted)
            page.leaveRequested()
        else if (stack && stack.depth > 1)
            stack.pop()
        else
            registration.registrationCanceled()
    }

    // Back, by the bar's button or the back key: a step back, or out of the
    // registration from where the view model would cancel it.
    function stepBack() {
        if (page.hosted && (registration.state === RegistrationViewModel.StatePhoneInput
                            || registration.state === RegistrationViewModel.StateRegistationError))
            page.leave()
        else
            registration.prevState()
    }

    // What a step's button does: hand its input over and move on.
    function submit(write) {
        page.errorText = ""
        page.waiting = true
        write()
        registration.nextState()
    }

    function action(text, fn) {
        return Utils.alertAction(page, text, fn)
    }

    background: Rectangle { color: Style.windowBackground }

    RegistrationViewModel {
        id: registration

        onStateChanged: state => {
            page.waiting = false
            if (page.stepComponents[state] !== undefined) {
                page.errorText = ""
                page.inputState = state
            }
        }
        onValidationError: message => {
            page.waiting = false
            page.errorText = message
        }
        onError: message => {
            page.waiting = false
            if (page.inputState === RegistrationViewModel.StatePasswordInput)
                registration.attention(qsTr("Registration Failed"), message, "", [
                    page.action(qsTr("Retry"), () => registration.nextState()),
                    page.action(qsTr("Cancel"), () => page.leave())
                ])
            else
                page.errorText = message
        }
        onBackKey: {
            if (page.visible && !page.inProgress)
                page.stepBack()
        }
        onGoBack: page.leave()
        onRegistered: {
            page.registered = true
            page.accountRegistered()
        }
        onProceedToPackageSelection: {
            page.waiting = false
            page.packageSelectionRequested()
        }
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                enabled: !page.inProgress
                onClicked: page.stepBack()
            }
            Label {
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: qsTr("Create account")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Label {
                objectName: "stepCounter"
                Layout.rightMargin: Style.spacingLarge
                visible: !page.inProgress
                textFormat: Text.PlainText
                text: qsTr("Step %1 of %2").arg(page.inputState + 1).arg(4)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
            IconButton {
                objectName: "registrationCloseButton"
                visible: page.hosted && !page.inProgress
                iconName: "close"
                toolTipText: qsTr("Close")
                onClicked: page.closeRequested()
            }
        }
    }

    Component {
        id: phoneStep
        RegistrationPhoneStep {
            phone: registration.customerPhone
            serviceRulesLink: page.serviceRulesLink
            errorText: page.errorText
            busy: page.waiting
            onNext: page.submit(() => registration.customerPhone = typedPhone)
        }
    }
    Component {
        id: codeStep
        RegistrationCodeStep {
            id: codeBlock
            objectName: "codeStep"
            phone: registration.customerPhone
            errorText: page.errorText
            busy: page.waiting
            onNext: page.submit(() => registration.checkCode = code)
            onNewCodeRequested: {
                page.errorText = ""
                codeBlock.restartCountdown()
                registration.requestNewCheckCode()
            }
        }
    }
    Component {
        id: emailStep
        RegistrationEmailStep {
            email: registration.customerEmail
            busy: page.waiting
            // The server's objection until the text changes again.
            Binding on errorText {
                when: page.errorText.length > 0
                value: page.errorText
            }
            onTypedEmailChanged: page.errorText = ""
            onNext: page.submit(() => registration.customerEmail = typedEmail)
        }
    }
    Component {
        id: passwordStep
        RegistrationPasswordStep {
            password: registration.customerPassword
            errorText: page.errorText
            busy: page.waiting
            onNext: page.submit(() => registration.customerPassword = typedPassword)
        }
    }

    ScrollView {
        id: scroller

        anchors.fill: parent
        visible: !page.inProgress
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingHuge, Style.alertMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item { Layout.preferredHeight: Style.spacingHuge }

            Loader {
                id: stepLoader
                objectName: "stepLoader"
                Layout.fillWidth: true
                sourceComponent: page.stepComponents[page.inputState]
            }

            Item { Layout.fillHeight: true }
        }
    }

    // The wait, centred on the page while the account is made.
    ColumnLayout {
        objectName: "progressPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.alertMaxWidth)
        visible: page.inProgress
        spacing: Style.spacingLarge

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
            Accessible.name: qsTr("Registering")
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.registered ? qsTr("Your account is ready") : qsTr("Creating your account")
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.registered ? qsTr("Signing you in…")
                                  : qsTr("This takes a moment. Please keep the program open.")
            color: Style.textSecondary
        }
    }

    Component.onDestruction: registration.sendSimpleEvent(SimpleEventData.RegistrationClosed)
}
