import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// The own contact card: the picture, which can be changed or removed, and
// the account's name, position, numbers and e-mail.
Page {
    id: page

    readonly property alias account: currentAccount
    readonly property alias viewModel: screen

    objectName: "ownContactProfilePage"

    // A picture file (a file URL) becomes the avatar, whole: the avatar
    // actions crop it square and scale it.
    function useFile(fileUrl) {
        currentAccount.updateAvatar(fileUrl.toString(), Qt.rect(0, 0, 0, 0), 0, false)
    }

    background: Rectangle { color: Style.windowBackground }

    SimpleViewModel {
        id: screen
    }

    CurrentAccount {
        id: currentAccount

        // A changed picture is a good moment to ask for a rating; the main
        // window decides whether it is due.
        onAvatarUpdatingCompleted: screen.showRateAppScreenDelayed()
    }

    FileDialog {
        id: pictureDialog
        title: qsTr("Choose a picture")
        nameFilters: [qsTr("Pictures (*.png *.jpg *.jpeg *.bmp *.webp)")]
        onAccepted: page.useFile(selectedFile)
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "ownProfileBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: screen.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("My profile")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
            IconButton {
                objectName: "editOwnWorkplaceButton"
                // A demo account has no workplace to change.
                visible: RoleSeparation.workplacesGranted && currentAccount.workplaceId.length > 0
                iconName: "edit"
                toolTipText: qsTr("Edit my workplace")
                onClicked: screen.pushPageToStack("qrc:/qml/views/EditOwnWorkplaceView.qml")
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

            ProfileAvatar {
                objectName: "ownAvatar"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Style.spacingHuge
                size: Style.logoSize
                name: currentAccount.name
                pictureShown: currentAccount.avatarPresented
                busy: currentAccount.avatarUpdating
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: RoleSeparation.avatarGranted
                spacing: Style.spacingSmall

                Button {
                    objectName: "changeAvatarButton"
                    text: currentAccount.avatarPresented ? qsTr("Change photo") : qsTr("Add photo")
                    enabled: !currentAccount.avatarUpdating
                    highlighted: true
                    Accessible.name: text
                    onClicked: pictureDialog.open()
                }
                Button {
                    objectName: "removeAvatarButton"
                    visible: currentAccount.avatarPresented
                    text: qsTr("Remove photo")
                    enabled: !currentAccount.avatarUpdating
                    flat: true
                    Accessible.name: text
                    onClicked: currentAccount.removeAvatar()
                }
            }

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: currentAccount.name
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeTitle
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }

            SettingsSection {
                title: qsTr("Contact details")

                ProfileInfoRow {
                    iconName: "work"
                    caption: qsTr("Position")
                    value: currentAccount.position
                }
                ProfileInfoRow {
                    iconName: "phone"
                    caption: qsTr("Number")
                    value: currentAccount.currentPhone.length > 0
                           ? context.formatter.number.format(currentAccount.currentPhone) : ""
                }
                ProfileInfoRow {
                    iconName: "dialpad"
                    caption: qsTr("Extension")
                    value: currentAccount.extension
                }
                ProfileInfoRow {
                    iconName: "email"
                    caption: qsTr("E-mail")
                    value: currentAccount.email
                }
            }
        }
    }
}
