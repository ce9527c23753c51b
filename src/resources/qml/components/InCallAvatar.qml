import QtQuick
import QtQuick.Controls
import "../styles"

// The face of the other party of a call: the contact's picture when the
// contact has one, else the initials of the name, or a person glyph for a
// bare number, on a calm round background.
Rectangle {
    id: avatar

    property string name
    // "<kind>;<id>" of the contact, for its picture; empty for a bare number.
    property string identityText
    // The contact has a picture of its own to show.
    property bool pictureReady: false
    property int size: Style.iconSizeHuge
    property color tint: Style.brandBackground
    property color inkColor: Style.brand

    readonly property string initials: {
        const isLetter = character => character.toUpperCase() !== character.toLowerCase()
        const words = name.trim().split(/\s+/).filter(word => isLetter(word.charAt(0)))
        if (words.length === 0)
            return ""
        const first = words[0].charAt(0)
        return (words.length > 1 ? first + words[words.length - 1].charAt(0) : first).toUpperCase()
    }
    readonly property bool showsPicture: pictureReady && identityText.length > 0 && picture.status === Image.Ready

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: tint
    Accessible.ignored: true

    Label {
        anchors.centerIn: parent
        visible: avatar.initials.length > 0 && !avatar.showsPicture
        textFormat: Text.PlainText
        text: avatar.initials
        color: avatar.inkColor
        font.pixelSize: avatar.size * 0.36
        font.weight: Font.DemiBold
    }
    Icon {
        anchors.centerIn: parent
        visible: avatar.initials.length === 0 && !avatar.showsPicture
        name: "person"
        size: avatar.size * 0.55
        color: avatar.inkColor
    }
    // Inside the round background whole: a square picture wider than the
    // inscribed square would stick out at its corners.
    Image {
        id: picture
        objectName: "partyPicture"
        anchors.centerIn: parent
        width: avatar.size * 0.7
        height: width
        visible: avatar.showsPicture
        asynchronous: true
        cache: false
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
        source: avatar.pictureReady && avatar.identityText.length > 0
                ? "image://contactsThumb/" + avatar.identityText : ""
    }
}
