import QtQuick
import QtQuick.Controls
import "../styles"

// A contact's round picture: the thumbnail when the contact has one, else its
// initials on a colour of its own; a dot in the corner says it is online.
Item {
    id: avatar

    // "<kind>;<id>" of the contact; its name makes the initials.
    property string identityText
    property string name
    property bool online: false
    property bool showPresence: false
    property int size: Style.iconSizeLarge

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: Style.surfaceMuted
        clip: true

        Image {
            anchors.fill: parent
            asynchronous: true
            cache: true
            sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
            source: "image://autoAvatar/" + (avatar.identityText.length > 0 ? avatar.identityText : "0")
                    + "/" + encodeURIComponent(avatar.name)
        }
        // Transparent for a contact without a picture of its own.
        Image {
            anchors.fill: parent
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectCrop
            sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
            source: avatar.identityText.length > 0 ? "image://contactsThumb/" + avatar.identityText : ""
        }
    }

    Rectangle {
        objectName: "presenceDot"
        visible: avatar.showPresence
        width: Math.max(Style.spacingMedium, avatar.size / 4)
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: avatar.online ? Style.success : Style.textDisabled
        border.color: Style.surface
        border.width: 2
    }
}
