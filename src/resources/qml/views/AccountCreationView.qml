import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The offer to turn a demo or unconfirmed account into a business account,
// and its progress while the operator sets the account up. The account
// itself is created on the operator's site.
Popup {
    id: popup

    property string initialCaption
    property bool showPrompt: true

    signal goToFeatures()

    objectName: "accountCreation"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth
    // Made for one showing: the pop-up goes once closed.
    property bool destroyOnClose: false

    modal: true
    dim: true
    padding: Style.spacingHuge
    closePolicy: Popup.CloseOnPressOutside

    onClosed: {
        if (destroyOnClose)
            destroy()
    }

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    AccountCreationViewModel {
        id: creation
        onBackKey: popup.close()
    }

    // Reaches the application window, which opens the operator's sign-up page.
    FirstLaunchViewModel {
        id: signUp
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: creation.isRegistrationInProgress ? "hourglass_empty" : "business"
            size: Style.iconSizeLarge
            color: Style.brand
        }
        Label {
            Layout.fillWidth: true
            text: creation.isRegistrationInProgress ? qsTr("Your account is being set up")
                  : popup.initialCaption.length > 0 ? popup.initialCaption : qsTr("Create Account", "Header text")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            visible: popup.showPrompt || creation.isRegistrationInProgress
            text: creation.isRegistrationInProgress
                  ? qsTr("The operator is preparing your numbers and workplaces. This takes a few minutes; you can keep using the program meanwhile.")
                  : qsTr("You're just two steps away from all features")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Style.textSecondary
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: creation.isRegistrationInProgress
            running: visible
        }
        Button {
            objectName: "createAccount"
            Layout.fillWidth: true
            visible: !creation.isRegistrationInProgress
            highlighted: true
            text: qsTr("Create Account", "Button text")
            onClicked: {
                creation.trackEvent("create_account")
                signUp.proceedToRegistration()
                popup.close()
            }
        }
        Button {
            objectName: "showFeatures"
            Layout.fillWidth: true
            visible: !creation.isRegistrationInProgress
            flat: true
            text: qsTr("See what you get")
            onClicked: {
                popup.goToFeatures()
                popup.close()
            }
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Not now")
            onClicked: popup.close()
        }
    }
}
