import QtQuick
import QtQuick.Controls
import "../styles"

// A round button that shows only an icon; its name is its tooltip and its
// accessible name.
ToolButton {
    id: control

    property string iconName
    property color iconColor: Style.textSecondary
    property string toolTipText

    implicitWidth: Style.buttonHeight
    implicitHeight: Style.buttonHeight
    focusPolicy: Qt.StrongFocus
    Accessible.name: toolTipText
    ToolTip.text: toolTipText
    ToolTip.visible: toolTipText.length > 0 && (hovered || visualFocus)
    ToolTip.delay: 600

    contentItem: Icon {
        name: control.iconName
        color: control.enabled ? control.iconColor : Style.textDisabled
    }
}
