import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// Calls need the microphone: asks for it, or points to the system settings
// where it was refused. Done once the microphone is allowed, and then closes
// by itself (or, set aside for a call, does not come back); a change made in
// the system settings shows when the window is active again.
Popup {
    id: popup

    readonly property alias viewModel: permissions
    readonly property bool done: permissions.microphoneAccess === UserAccessPermissionsViewModel.Granted
                                 || permissions.microphoneAccess === UserAccessPermissionsViewModel.BackgroundGranted

    objectName: "microphoneAccessView"
    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(Overlay.overlay.width - 2 * Style.alertSideMargin, Style.alertMaxWidth)
                           : Style.alertMaxWidth
    modal: true
    dim: true
    padding: Style.spacingHuge

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    UserAccessPermissionsViewModel {
        id: permissions
        accessType: UserAccessPermissionsViewModel.AccessMicrophone
    }

    onDoneChanged: {
        if (done)
            close()
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive)
                permissions.updateMicrophoneAccessState()
        }
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.iconSizeHuge + Style.spacingHuge
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.brandBackground
            Icon {
                anchors.centerIn: parent
                name: "mic_off"
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Allow the microphone")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            objectName: "microphoneAccessText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: permissions.microphoneAccess === UserAccessPermissionsViewModel.Restricted
                  ? qsTr("The microphone is blocked for this program. Allow it in the system settings so that the other side can hear you.")
                  : qsTr("The other side cannot hear you without the microphone.")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Button {
            objectName: "allowMicrophoneButton"
            Layout.fillWidth: true
            text: permissions.microphoneAccess === UserAccessPermissionsViewModel.Restricted
                  ? qsTr("Open settings") : qsTr("Allow")
            highlighted: true
            Accessible.name: text
            onClicked: {
                if (permissions.microphoneAccess === UserAccessPermissionsViewModel.Restricted)
                    permissions.showSystemSettings()
                else
                    permissions.requestMicrophoneAccess()
            }
        }
        Button {
            objectName: "microphoneLaterButton"
            Layout.fillWidth: true
            text: qsTr("Not now")
            flat: true
            Accessible.name: text
            onClicked: popup.close()
        }
    }
}
