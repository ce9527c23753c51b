import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

    // The cards' own pictures are the mobile program's; here each kind has
    // its glyph.
    function iconFor(type) {
        switch (type) {
        case 1: return "star"
        case 2: return "account_balance_wallet"
        case 3: return "description"
        case 4: return "person_add"
        case 5: return "new_releases"
        case 6: return "dialpad"
        case 7: return "person_add"
        case 8: return "battery_alert"
        case 9: return "system_update"
        case 10:
        case 11: return "settings"
        default: return "notifications"
        }
    }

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
        anchors.topMargin: Style.spacingLarge
        model: notifications.notifyModel
        spacing: Style.spacingMedium
        clip: true
        reuseItems: true
        Component.onCompleted: notifications.updateDB()

        delegate: Item {
            id: card

            required property int index
            required property int id
            required property int type
            required property string headerColor
            required property string header
            required property string content
            required property string actionName
            required property var actionDataInt

            objectName: "notificationCard" + index
            width: ListView.view.width
            implicitHeight: cardBody.implicitHeight + 2 * Style.spacingLarge

            Rectangle {
                width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter
                radius: Style.radiusLarge
                color: Style.surface
                border.color: Style.divider
                border.width: Style.dividerWidth

                ColumnLayout {
                    id: cardBody
                    anchors.fill: parent
                    anchors.margins: Style.spacingLarge
                    spacing: Style.spacingSmall

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Style.spacingMedium

                        Rectangle {
                            implicitWidth: Style.iconSizeLarge
                            implicitHeight: Style.iconSizeLarge
                            radius: width / 2
                            color: Qt.rgba(iconGlyph.color.r, iconGlyph.color.g, iconGlyph.color.b, 0.12)
                            Icon {
                                id: iconGlyph
                                anchors.centerIn: parent
                                name: page.iconFor(card.type)
                                color: card.headerColor.length > 0 ? card.headerColor : Style.brand
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.header
                            wrapMode: Text.Wrap
                            font.pixelSize: Style.fontSizeMedium
                            font.weight: Font.DemiBold
                            color: Style.textPrimary
                        }
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: card.content
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textSecondary
                    }
                    Button {
                        id: actionButton
                        objectName: "notificationAction" + card.index
                        Layout.alignment: Qt.AlignRight
                        visible: card.actionName.length > 0
                        text: card.actionName
                        flat: true
                        highlighted: true
                        contentItem: ControlText {
                            control: actionButton
                            horizontalAlignment: Text.AlignHCenter
                            color: actionButton.Material.accentColor
                        }
                        Accessible.name: text
                        onClicked: notifications.handleAction(card.id, card.type, card.actionDataInt)
                    }
                }
            }
        }
    }

    EmptyState {
        objectName: "notificationsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: cards.count === 0
        iconName: "notifications_none"
        title: qsTr("No notifications")
        hint: qsTr("News about your account and the program will appear here.")
    }
}
