import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// What the program may use: each permission with its state and a way to
// grant it, or to open the system's settings where it was refused.
Page {
    id: page

    readonly property alias viewModel: permissions
    readonly property alias screen: screen
    // Whether the location is asked for too.
    property bool requestLocation: false

    // The page has left the stack it was shown in.
    signal closed()

    StackView.onRemoved: closed()

    objectName: "userAccessPermissionsPage"

    function stateText(access) {
        switch (access) {
        case UserAccessPermissionsViewModel.Granted:
        case UserAccessPermissionsViewModel.BackgroundGranted:
            return qsTr("Allowed")
        case UserAccessPermissionsViewModel.Restricted:
            return qsTr("Denied")
        case UserAccessPermissionsViewModel.StateInRequest:
            return qsTr("Asking…")
        default:
            return qsTr("Not asked")
        }
    }

    function granted(access) {
        return access === UserAccessPermissionsViewModel.Granted
            || access === UserAccessPermissionsViewModel.BackgroundGranted
    }

    background: Rectangle { color: Style.windowBackground }

    SimpleViewModel {
        id: screen
    }

    UserAccessPermissionsViewModel {
        id: permissions
        accessType: UserAccessPermissionsViewModel.AccessAll
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "permissionsBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: screen.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Permissions")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: scroll

        readonly property real availableWidth: width
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Label {
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingLarge
                text: qsTr("The program needs the microphone for calls. The others make it more convenient.")
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeNormal
                color: Style.textSecondary
            }

            SettingsSection {
                title: qsTr("Access")

                Repeater {
                    model: [
                        { key: "microphone", icon: "mic", title: qsTr("Microphone"), hint: qsTr("To speak during calls") },
                        { key: "contacts", icon: "contacts", title: qsTr("Contacts"), hint: qsTr("To show callers' names") },
                        { key: "notification", icon: "notifications", title: qsTr("Notifications"), hint: qsTr("To tell you about incoming calls") },
                        { key: "camera", icon: "photo_camera", title: qsTr("Camera"), hint: qsTr("To take a profile picture") },
                        { key: "photo", icon: "photo_library", title: qsTr("Photos"), hint: qsTr("To choose a profile picture") }
                    ].concat(page.requestLocation
                             ? [{ key: "geoLocation", icon: "location_on", title: qsTr("Location"),
                                  hint: qsTr("Needed by the operator to make calls") }]
                             : [])

                    delegate: ItemDelegate {
                        id: permissionRow

                        required property var modelData
                        readonly property int access: permissions[modelData.key + "Access"]

                        objectName: modelData.key + "PermissionRow"
                        Layout.fillWidth: true
                        Accessible.name: modelData.title
                        onClicked: {
                            if (page.granted(access))
                                return
                            if (access === UserAccessPermissionsViewModel.Restricted) {
                                permissions.showSystemSettings()
                                return
                            }
                            const request = "request" + modelData.key.charAt(0).toUpperCase() + modelData.key.slice(1) + "Access"
                            permissions[request]()
                        }

                        contentItem: RowLayout {
                            spacing: Style.spacingMedium
                            Icon {
                                name: permissionRow.modelData.icon
                                color: Style.brand
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: permissionRow.modelData.title
                                    font.pixelSize: Style.fontSizeNormal
                                    color: Style.textPrimary
                                }
                                Label {
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: permissionRow.modelData.hint
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Style.fontSizeSmall
                                    color: Style.textSecondary
                                }
                            }
                            Label {
                                objectName: permissionRow.modelData.key + "PermissionState"
                                textFormat: Text.PlainText
                                text: page.stateText(permissionRow.access)
                                font.pixelSize: Style.fontSizeNormal
                                font.weight: Font.DemiBold
                                color: page.granted(permissionRow.access) ? Style.success
                                     : permissionRow.access === UserAccessPermissionsViewModel.Restricted ? Style.danger
                                     : Style.accent
                            }
                        }
                    }
                }
            }

            Button {
                objectName: "openSystemSettingsButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Open system settings")
                flat: true
                Accessible.name: text
                onClicked: permissions.showSystemSettings()
            }
        }
    }
}
