import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ZEL.Platform 1.0
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The way from a demo account to a business account, in a pop-up with a page
// stack of its own: the offer, the registration's steps (a number and its
// SMS code make a demo account at once; the e-mail, the password and a
// tariff bundle register the customer), then the notification step where
// the system asks first, and the success page. While the operator sets a
// registered account up the pop-up shows that progress instead.
Popup {
    id: popup

    property string initialCaption
    property bool showPrompt: true
    readonly property alias viewModel: creation
    readonly property alias pages: pages
    readonly property bool setUpRunning: creation.isRegistrationInProgress || creation.isCheckRegisterAccount
    // A registration's own pages (its success, the notification step) stay
    // on screen when the set-up starts behind them.
    property bool progressMayShow: true
    // A registration request is on its way: leaving now would lose its answer.
    readonly property bool busy: pages.currentItem !== null && pages.currentItem.objectName === "registrationPage"
                                 && pages.currentItem.inProgress

    signal goToFeatures()

    objectName: "accountCreation"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth) : implicitWidth
    height: parent ? Math.min(parent.height - 2 * Style.spacingHuge, Style.contentMaxWidth + Style.spacingHuge * 4)
                   : implicitHeight
    modal: true
    dim: true
    padding: 0
    // Typed steps are not thrown away by a stray click or key: the pop-up
    // closes by its own buttons, and the back key steps back first.
    closePolicy: Popup.NoAutoClose

    onSetUpRunningChanged: followSetUp()

    // A sheet of pages: their bars and backgrounds reach its edges, so its
    // corners stay nearly square.
    background: Rectangle {
        color: Style.surface
        radius: Style.radiusSmall
    }

    function leave() {
        if (!busy)
            close()
    }

    // One step back inside the pop-up, or out of it from its first page.
    function back() {
        if (busy)
            return
        if (pages.depth > 1)
            pages.pop()
        else
            close()
    }

    function openRegistration(operation) {
        creation.trackEvent("create_account")
        pages.push(registrationPage, {}, operation === undefined ? StackView.PushTransition : operation)
    }

    function openPackages() {
        const registration = pages.currentItem
        const list = pages.push(packagePage, { chosenName: registration.bundleName })
        list.chosen.connect(popup, (name, title) => {
            creation.trackEvent("tariff_selected", name)
            pages.pop(registration)
            registration.bundleName = name
            registration.viewModel.nextState()
        })
    }

    // After the registration: the notification step where the system asks
    // first, then the success page; nothing to go back to.
    function finishRegistration() {
        progressMayShow = false
        if (creation.notificationsAccess !== Permissions.Granted)
            pages.replace(null, notificationPage)
        else
            showSuccess()
    }

    function showSuccess() {
        progressMayShow = false
        pages.replace(null, successPage)
    }

    // The set-up started behind the offer or a step not yet sent: its
    // progress is what there is to see now.
    function followSetUp() {
        if (setUpRunning && progressMayShow && !busy && pages.currentItem
            && pages.currentItem.objectName !== "accountCreationProgress")
            pages.replace(null, progressPage)
    }

    AccountCreationViewModel {
        id: creation

        onBackKey: popup.back()
    }

    Component {
        id: promptPage
        AccountCreationPromptPage {
            caption: popup.initialCaption
            onCreateRequested: popup.openRegistration()
            onFeaturesRequested: {
                popup.goToFeatures()
                popup.close()
            }
            onCloseRequested: popup.close()
        }
    }
    Component {
        id: registrationPage
        RegistrationView {
            hosted: true
            onPackageSelectionRequested: popup.openPackages()
            onAccountRegistered: popup.finishRegistration()
            onLeaveRequested: popup.back()
            onCloseRequested: popup.leave()
        }
    }
    Component {
        id: packagePage
        RegistrationPackagePage {
            onBackRequested: popup.back()
            onCloseRequested: popup.leave()
        }
    }
    Component {
        id: notificationPage
        NotificationAccessPage {
            restricted: creation.notificationsAccess === Permissions.Restricted
            onAllowRequested: creation.requestNotificationAccess()
            onSettingsRequested: creation.showSystemSettings()
            onDone: popup.showSuccess()
        }
    }
    Component {
        id: successPage
        SuccessView {
            titleText: qsTr("Account created")
            firstLableText: qsTr("The operator is now setting up your numbers and workplaces.")
            secondLableText: qsTr("You will be signed in to your business account as soon as it is ready.")
            onNext: popup.close()
        }
    }
    Component {
        id: progressPage
        AccountCreationProgressPage {
            ready: !popup.setUpRunning && !creation.isDemoAccount
            onCloseRequested: popup.close()
        }
    }

    contentItem: StackView {
        id: pages
        objectName: "accountCreationPages"
        clip: true

        Component.onCompleted: {
            if (popup.setUpRunning)
                push(progressPage, {}, StackView.Immediate)
            else if (popup.showPrompt)
                push(promptPage, {}, StackView.Immediate)
            else
                popup.openRegistration(StackView.Immediate)
        }
    }
}
