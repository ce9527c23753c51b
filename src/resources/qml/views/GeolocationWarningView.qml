import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// Location is off or not allowed: points to the settings where it is
// turned on.
Popup {
    id: popup

    readonly property alias viewModel: permissions

    objectName: "geolocationWarningView"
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
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.iconSizeHuge + Style.spacingHuge
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.warningBackground
            Icon {
                anchors.centerIn: parent
                name: "location_off"
                size: Style.iconSizeHuge
                color: Style.warning
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Location is not available")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Turn on location and allow it for this program in the system settings.")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Button {
            objectName: "locationSettingsButton"
            Layout.fillWidth: true
            text: qsTr("Location settings")
            highlighted: true
            Accessible.name: text
            onClicked: permissions.showDeviceLocationSettings()
        }
        Button {
            objectName: "permissionSettingsButton"
            Layout.fillWidth: true
            text: qsTr("Permission settings")
            flat: true
            Accessible.name: text
            onClicked: permissions.showSystemSettings()
        }
        Button {
            objectName: "geolocationCloseButton"
            Layout.fillWidth: true
            text: qsTr("Close")
            flat: true
            Accessible.name: text
            onClicked: popup.close()
        }
    }
}
