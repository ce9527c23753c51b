import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import "../styles"

// The signed-in user's picture with its change and removal, where the
// user's grants allow an avatar. A picture file becomes the avatar whole:
// the avatar actions crop it square and scale it.
ColumnLayout {
    id: editor

    // The page's CurrentAccount.
    required property var account

    spacing: Style.spacingMedium

    ProfileAvatar {
        objectName: "ownWorkplaceAvatar"
        Layout.alignment: Qt.AlignHCenter
        size: Style.logoSize
        name: editor.account.name
        pictureShown: editor.account.avatarPresented
        busy: editor.account.avatarUpdating
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        visible: RoleSeparation.avatarGranted
        spacing: Style.spacingSmall

        Button {
            objectName: "changeOwnAvatarButton"
            text: editor.account.avatarPresented ? qsTr("Change photo") : qsTr("Add photo")
            enabled: !editor.account.avatarUpdating
            flat: true
            Accessible.name: text
            onClicked: pictureDialog.open()
        }
        Button {
            objectName: "removeOwnAvatarButton"
            visible: editor.account.avatarPresented
            text: qsTr("Remove photo")
            enabled: !editor.account.avatarUpdating
            flat: true
            Accessible.name: text
            onClicked: editor.account.removeAvatar()
        }
    }
    FileDialog {
        id: pictureDialog
        title: qsTr("Choose a picture")
        nameFilters: [qsTr("Pictures (*.png *.jpg *.jpeg *.bmp *.webp)")]
        onAccepted: editor.account.updateAvatar(selectedFile.toString(), Qt.rect(0, 0, 0, 0), 0, false)
    }
}
