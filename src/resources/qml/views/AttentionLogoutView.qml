import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../styles"
import "../components"

// Asks before signing out and follows the sign-out's progress; it closes
// once the account is signed out, or with the back key while it is open.
Dialog {
    id: dialog

    property int tokenState: ProfileViewModel.Unknown

    signal logoutConfirmed()

    objectName: "logoutDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Style.alertSideMargin : Style.alertMaxWidth, Style.alertMaxWidth)
    padding: Style.spacingHuge
    title: qsTr("Log out")

    readonly property bool busy: tokenState === ProfileViewModel.Deleting

    // The dialog's own view model lives while it is open; the back key is
    // taken before it, so that it never pops the page beneath.
    Instantiator {
        id: screen
        active: dialog.opened
        delegate: SimpleViewModel {}
    }
    BackKeyInterceptor {
        enabled: dialog.opened && screen.count > 0
        onBackKeyPressed: dialog.close()
    }

    onTokenStateChanged: {
        if (tokenState === ProfileViewModel.Deleted)
            close()
    }

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingLarge

        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: dialog.tokenState === ProfileViewModel.DeletingError
                   || dialog.tokenState === ProfileViewModel.NoNetworkError ? Style.danger : Style.textPrimary
            textFormat: Text.PlainText
            text: {
                switch (dialog.tokenState) {
                case ProfileViewModel.Deleting:
                    return qsTr("Signing out…")
                case ProfileViewModel.DeletingError:
                    return qsTr("Could not sign out. Try again.")
                case ProfileViewModel.NoNetworkError:
                    return qsTr("No network connection. Try again later.")
                default:
                    return qsTr("Calls to your numbers will no longer reach this computer until you sign in again.")
                }
            }
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: dialog.busy
            running: visible
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall
            Item { Layout.fillWidth: true }
            Button {
                objectName: "logoutCancelButton"
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "logoutConfirmButton"
                text: qsTr("Log out")
                highlighted: true
                enabled: !dialog.busy
                Accessible.name: text
                onClicked: dialog.logoutConfirmed()
            }
        }
    }
}
