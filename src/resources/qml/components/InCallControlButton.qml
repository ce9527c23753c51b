import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One control of the in-call screen: a round icon that may stay pressed
// (mute, hold) with its caption beneath. Its caption is its accessible name.
AbstractButton {
    id: control

    property string iconName
    property color onColor: Style.surface
    property color onInk: Style.brandDark

    focusPolicy: Qt.StrongFocus
    implicitWidth: Style.buttonHeight * 2
    implicitHeight: content.implicitHeight
    Accessible.name: text
    Accessible.role: Accessible.Button
    Accessible.checkable: checkable
    Accessible.checked: checked

    contentItem: ColumnLayout {
        id: content
        spacing: Style.spacingTiny

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.buttonHeight + Style.spacingMedium
            implicitHeight: implicitWidth
            radius: width / 2
            color: control.checked ? control.onColor
                                   : Qt.rgba(1, 1, 1, control.down ? 0.28 : (control.hovered ? 0.2 : 0.14))
            border.width: control.visualFocus ? 2 : 0
            border.color: Style.textOnBrand
            opacity: control.enabled ? 1 : 0.4

            Icon {
                anchors.centerIn: parent
                name: control.iconName
                color: control.checked ? control.onInk : Style.textOnBrand
            }
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: control.text
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Style.textOnBrand
            opacity: control.enabled ? 0.9 : 0.4
            font.pixelSize: Style.fontSizeSmall
        }
    }
}
