import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../styles"

// What a page shows in place of its lists while the account is no business
// account yet: for a demo account, the offer to create one; while a
// registration is being set up on the server, its progress. The page places
// it over its content and hides the content while `eligible`; the button
// asks for the account-creation pop-up through `requested`.
Item {
    id: stub

    // What the page would show, and why it needs a full account.
    property string title
    property string text
    readonly property bool inProgress: creation.isRegistrationInProgress || creation.isCheckRegisterAccount
    readonly property bool eligible: creation.isDemoAccount || inProgress
    readonly property alias viewModel: creation

    signal requested()

    visible: eligible

    AccountCreationViewModel {
        id: creation
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.alertMaxWidth)
        spacing: Style.spacingMedium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.brandBackground

            Icon {
                anchors.centerIn: parent
                name: stub.inProgress ? "hourglass_top" : "business_center"
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }
        Label {
            objectName: "stubTitle"
            Layout.fillWidth: true
            text: stub.inProgress ? qsTr("Your account is being set up") : stub.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "stubText"
            Layout.fillWidth: true
            text: stub.inProgress
                  ? qsTr("The operator is preparing your numbers and workplaces. You will be signed in to the new account as soon as it is ready.")
                  : stub.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: stub.inProgress
            running: visible && stub.visible
            Accessible.name: qsTr("Setting up the account")
        }
        Button {
            objectName: "stubButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Style.buttonHeight
            Layout.topMargin: Style.spacingSmall
            highlighted: !stub.inProgress
            flat: stub.inProgress
            text: stub.inProgress ? qsTr("Show progress") : qsTr("Create Account", "Button text")
            Accessible.name: text
            onClicked: stub.requested()
        }
    }
}
