import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The profile's notification cards. A card's button opens what the card is
// about; cards that were only news go away for good once opened.
Page {
    id: page

    readonly property alias viewModel: notifications
    readonly property alias list: cards

    objectName: "profileNotificationPage"

    background: Rectangle { color: Style.windowBackground }

    ProfileNotificationViewModel {
        id: notifications
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "notificationsBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: notifications.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Notifications")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
        }
    }

    ListView {
        id: cards
        objectName: "notificationList"
        anchors.fill: parent
        model: notifications.notifyModel
        spacing: Style.spacingSmall
        clip: true
        reuseItems: true
        Component.onCompleted: notifications.updateDB()

        delegate: NotificationDelegate {
            required property int id
            required property int type
            required property var actionDataInt

            width: ListView.view.width
            onActionRequested: notifications.handleAction(id, type, actionDataInt)
        }
        header: Item {
            width: ListView.view.width
            height: Style.spacingLarge
        }
    }

    EmptyState {
        objectName: "notificationsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: cards.count === 0
        iconName: "notifications_none"
        title: qsTr("There's no notifications here yet")
    }
}
