import QtQuick
import QtQuick.Controls
import "../styles"

// The face of the other party of a call: the initials of the name, or a
// person glyph for a bare number, on a calm round background.
Rectangle {
    id: avatar

    property string name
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

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: tint
    Accessible.ignored: true

    Label {
        anchors.centerIn: parent
        visible: avatar.initials.length > 0
        textFormat: Text.PlainText
        text: avatar.initials
        color: avatar.inkColor
        font.pixelSize: avatar.size * 0.36
        font.weight: Font.DemiBold
    }
    Icon {
        anchors.centerIn: parent
        visible: avatar.initials.length === 0
        name: "person"
        size: avatar.size * 0.55
        color: avatar.inkColor
    }
}
