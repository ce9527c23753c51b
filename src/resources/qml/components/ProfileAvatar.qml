import QtQuick
import QtQuick.Controls
import "../styles"

// The own picture in a circle, or the name's initials on the brand colour
// while there is none.
Item {
    id: avatar

    property string name
    property bool pictureShown: false
    property bool busy: false
    property int size: Style.iconSizeHuge

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Profile picture")

    function initials(text) {
        const words = text.trim().split(/\s+/).filter(word => word.length > 0)
        if (words.length === 0)
            return ""
        const first = words[0].charAt(0)
        const second = words.length > 1 ? words[words.length - 1].charAt(0) : ""
        return (first + second).toUpperCase()
    }

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: Style.brand
        clip: true

        Label {
            anchors.centerIn: parent
            visible: !avatar.pictureShown
            textFormat: Text.PlainText
            text: avatar.initials(avatar.name)
            color: Style.textOnBrand
            font.pixelSize: avatar.size * 0.38
            font.weight: Font.DemiBold
        }
        Icon {
            anchors.centerIn: parent
            visible: !avatar.pictureShown && avatar.initials(avatar.name).length === 0
            name: "person"
            size: avatar.size * 0.6
            color: Style.textOnBrand
        }
        Image {
            anchors.fill: parent
            visible: avatar.pictureShown
            source: avatar.pictureShown ? "image://pixmap/avatar" : ""
            sourceSize.width: avatar.size * 2
            sourceSize.height: avatar.size * 2
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
        }
    }

    Spinner {
        anchors.centerIn: parent
        width: avatar.size * 0.8
        height: width
        running: avatar.busy
        visible: running
    }
}
