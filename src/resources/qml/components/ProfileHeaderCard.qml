import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import "../styles"

// Who is signed in: the picture, name, position and role, the bell of the
// notification cards, the own numbers with the caller-number choice, and
// the way to a number when the company has none yet. Reads and asks
// everything of the profile's view model.
Rectangle {
    id: card

    required property var viewModel

    signal openPage(string name)

    function phoneNumberText(state) {
        switch (state) {
        case AccountController.NotBought:
            return qsTr("No number yet")
        case AccountController.Buying:
            return qsTr("Being connected")
        case AccountController.Updating:
            return qsTr("Being updated")
        case AccountController.Bought:
            return card.viewModel.currentPhone.length > 0
                   ? context.formatter.number.format(card.viewModel.currentPhone) : qsTr("Connected")
        default:
            return ""
        }
    }

    Layout.fillWidth: true
    implicitHeight: headerColumn.implicitHeight + 2 * Style.spacingLarge
    radius: Style.radiusLarge
    color: Style.surface
    border.color: Style.divider
    border.width: Style.dividerWidth

    ColumnLayout {
        id: headerColumn
        anchors.fill: parent
        anchors.margins: Style.spacingLarge
        spacing: Style.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingLarge

            ProfileAvatar {
                objectName: "profileAvatar"
                name: card.viewModel.currentName
                pictureShown: card.viewModel.avatarPresented
                busy: card.viewModel.avatarUpdating
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Style.spacingTiny
                TextEdit {
                    objectName: "profileName"
                    Layout.fillWidth: true
                    text: card.viewModel.currentName
                    readOnly: true
                    selectByMouse: true
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeLarge
                    font.weight: Font.DemiBold
                    color: Style.textPrimary
                    Accessible.name: qsTr("Name")
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: card.viewModel.currentPosition
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textSecondary
                }
                Label {
                    objectName: "roleLabel"
                    textFormat: Text.PlainText
                    text: card.viewModel.isAdmin ? qsTr("Administrator") : qsTr("Employee")
                    font.pixelSize: Style.fontSizeSmall
                    font.weight: Font.DemiBold
                    color: Style.brand
                }
            }
            IconButton {
                id: notificationsButton
                objectName: "notificationsButton"
                iconName: "notifications"
                iconColor: card.viewModel.actualNotifications > 0 ? Style.brand : Style.textSecondary
                toolTipText: qsTr("Notifications")
                onClicked: card.openPage("ProfileNotificationView.qml")

                Badge {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    count: card.viewModel.actualNotifications
                }
                TutorialHintBubble {
                    objectName: "notificationIconHint"
                    hintName: "notificationIcon"
                    target: notificationsButton
                    x: notificationsButton.width - width
                    text: qsTr("News about your account and company: a low balance, a contract to sign, an update")
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingSmall
            implicitHeight: Style.dividerWidth
            color: Style.divider
        }

        // Until the company has its number, this row tells how far it is; the
        // caller number is then chosen below, as soon as there are numbers to
        // choose from.
        ProfileInfoRow {
            objectName: "clientNumberRow"
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: card.viewModel.phoneNumberState !== AccountController.Bought && value.length > 0
            iconName: "phone"
            caption: qsTr("Number")
            value: card.phoneNumberText(card.viewModel.phoneNumberState)
        }
        CallerNumberRow {
            objectName: "callerNumberRow"
            visible: card.viewModel.phoneNumberState === AccountController.Bought
                     || card.viewModel.definedNumbersModel.count > 0
            model: card.viewModel.definedNumbersModel
            currentIndex: card.viewModel.definedNumbersModel.currentIndex
            fallbackText: card.viewModel.phoneNumberState === AccountController.Bought
                          ? card.phoneNumberText(card.viewModel.phoneNumberState) : qsTr("Not chosen")
            busy: card.viewModel.definedNumberUpdating
                  || (card.viewModel.definedNumbersLoading && card.viewModel.definedNumbersModel.count === 0)
            onListOpened: card.viewModel.requestDefinedNumbers()
            onChosen: number => card.viewModel.changeDefinedNumberClicked(number)
        }
        ProfileInfoRow {
            objectName: "extensionRow"
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            iconName: "dialpad"
            caption: qsTr("Extension")
            value: card.viewModel.shortPhone
        }
        Button {
            objectName: "buyNumberButton"
            Layout.fillWidth: true
            visible: card.viewModel.phoneNumberState === AccountController.NotBought
            text: qsTr("Choose a number")
            highlighted: true
            Accessible.name: text
            onClicked: {
                if (card.viewModel.isDemoAccount || card.viewModel.isRegistrationInProgress)
                    card.viewModel.showAccountCreationPrompt(qsTr("Choose a number"))
                else
                    card.viewModel.buyNumberClicked()
            }
        }
    }
}
