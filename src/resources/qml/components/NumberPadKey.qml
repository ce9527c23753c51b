import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One key of the number pad: its sign, the letters under it, and the second
// sign that holding it types instead ("+" on 0, "," on *).
AbstractButton {
    id: key

    property string sign
    property string letters
    property string secondSign

    // pressed: the sign to type and sound; held: the second sign replaces it.
    signal signPressed(string sign)
    signal signReleased()
    signal secondSignHeld(string sign)

    implicitWidth: Style.padKeySize
    implicitHeight: Style.padKeySize
    focusPolicy: Qt.NoFocus
    Accessible.name: sign
    Accessible.description: secondSign.length > 0 ? qsTr("Hold for %1").arg(secondSign) : letters

    onPressed: signPressed(sign)
    onReleased: signReleased()
    onCanceled: signReleased()
    onPressAndHold: {
        if (secondSign.length > 0)
            secondSignHeld(secondSign)
    }

    background: Rectangle {
        radius: width / 2
        color: key.pressed ? Style.brandBackground : (key.hovered ? Style.surfaceMuted : "transparent")
        border.width: Style.dividerWidth
        border.color: Style.divider

        Behavior on color { ColorAnimation { duration: Style.durationShort } }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Label {
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: key.sign
            font.pixelSize: Style.fontSizeTitle
            color: Style.textPrimary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: key.secondSign.length > 0 ? key.secondSign : key.letters
            font.pixelSize: Style.fontSizeSmall
            font.letterSpacing: 1
            color: Style.textSecondary
            // Keeps the sign on one height with or without letters.
            opacity: text.length > 0 ? 1 : 0
        }
    }
}
