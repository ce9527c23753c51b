import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// Says that a newer version of the program is out; "Update" opens its page.
Popup {
    id: popup

    signal updateRequested()

    objectName: "updateAvailable"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth

    modal: true
    dim: true
    padding: Style.spacingHuge
    closePolicy: Popup.CloseOnPressOutside

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    BackKeyInterceptor {
        enabled: popup.opened
        onBackKeyPressed: popup.close()
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "system_update"
            size: Style.iconSizeLarge
            color: Style.brand
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Time to update!")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("A new version of the program is available with fixes and improvements.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Style.textSecondary
        }
        Button {
            objectName: "updateButton"
            Layout.fillWidth: true
            highlighted: true
            text: qsTr("Update")
            onClicked: {
                popup.updateRequested()
                popup.close()
            }
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Later")
            onClicked: popup.close()
        }
    }
}
