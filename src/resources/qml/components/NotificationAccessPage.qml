import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// After a registration, on a system that asks first: the program would like
// to show notifications, so that calls are not missed while it is hidden.
Page {
    id: page

    // The system has said no before: only its settings can change that.
    property bool restricted: false

    signal allowRequested()
    signal settingsRequested()
    signal done()

    objectName: "notificationAccessPage"
    background: Rectangle { color: Style.surface }

    header: PopupPageHeader {
        backVisible: false
        closeVisible: false
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 2 * Style.spacingHuge
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.brandBackground

            Icon {
                anchors.centerIn: parent
                name: "notifications_active"
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Allow notifications")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            Layout.fillWidth: true
            text: page.restricted
                  ? qsTr("Notifications are turned off for the program. Turn them on in the system settings so that you learn of incoming calls while the program is hidden.")
                  : qsTr("So that you learn of incoming calls while the program is hidden.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Button {
            objectName: "allowNotifications"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.buttonHeight
            highlighted: true
            text: page.restricted ? qsTr("Open settings") : qsTr("Allow")
            Accessible.name: text
            onClicked: {
                if (page.restricted)
                    page.settingsRequested()
                else
                    page.allowRequested()
                page.done()
            }
        }
        Button {
            objectName: "skipNotifications"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Not now")
            Accessible.name: text
            onClicked: page.done()
        }
    }
}
