import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../styles"

// The buttons of an alert, one per action, the first accented. A button
// reports the action it stands for; holding one for holdToActMs (when set)
// chooses it as a click would.
ColumnLayout {
    id: buttons

    property var actions: []
    property bool colouredByAction: false
    property int holdToActMs: 0

    signal chosen(var action)

    spacing: Style.spacingSmall

    Repeater {
        model: buttons.actions

        delegate: Button {
            id: button

            required property var modelData
            required property int index

            objectName: "alertButton" + index
            Layout.fillWidth: true
            Layout.preferredHeight: Style.buttonHeight
            text: modelData && modelData.text ? modelData.text : ""
            readonly property bool ownColours: buttons.colouredByAction && modelData
                                               && !Qt.colorEqual(modelData.backgroundColor, "transparent")
            highlighted: index === 0 && !ownColours
            flat: index !== 0 && !ownColours
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            Material.background: ownColours ? modelData.backgroundColor : undefined
            Material.foreground: buttons.colouredByAction && modelData && !Qt.colorEqual(modelData.textColor, "transparent")
                                 ? modelData.textColor : undefined
            onClicked: buttons.chosen(modelData)

            Timer {
                interval: Math.max(buttons.holdToActMs, 1)
                running: buttons.holdToActMs > 0 && button.pressed
                onTriggered: buttons.chosen(button.modelData)
            }
        }
    }
}
