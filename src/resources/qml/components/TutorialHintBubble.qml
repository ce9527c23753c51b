import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// A tutorial hint beside the control it is about. It waits while the control
// is not on screen; the hint manager shows one hint at a time, after a quiet
// moment, once per hint name and account. It opens just under its target
// when placed beside it; a page may place it otherwise.
Popup {
    id: bubble

    property alias hintName: tutorialHint.hintName
    // The control the hint is about.
    property Item target: null
    property string text
    // A hint about a control of the call screen; any other waits while the
    // call screen covers the window.
    property bool onCallScreen: false

    readonly property var targetWindow: target ? target.Window.window : null
    readonly property bool callScreenShown: targetWindow !== null && targetWindow.callScreenShown === true
    readonly property bool targetOnScreen: target !== null && target.visible && target.enabled
                                           && (onCallScreen || !callScreenShown)

    readonly property var hint: TutorialHint {
        id: tutorialHint
        availableForDisplay: bubble.targetOnScreen
    }

    onTargetOnScreenChanged: {
        if (!targetOnScreen && opened)
            close()
    }

    x: target ? Math.max(0, target.x + (target.width - width) / 2) : 0
    y: target ? target.y + target.height + Style.spacingTiny : 0
    width: Math.min(Style.alertMaxWidth, implicitWidth,
                    (targetWindow ? targetWindow.width : Style.alertMaxWidth) - 2 * Style.spacingSmall)
    padding: Style.spacingMedium
    // Kept inside the window, whatever the target's place.
    margins: Style.spacingSmall
    modal: false
    focus: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    onClosed: tutorialHint.closed()

    Connections {
        target: tutorialHint
        function onShow() {
            if (bubble.targetOnScreen)
                bubble.open()
            else
                tutorialHint.closed()
        }
        function onCloseRequested() { bubble.close() }
    }

    background: Rectangle {
        radius: Style.radiusMedium
        color: Style.surface
        border.color: Style.brand
        border.width: 1
    }

    contentItem: RowLayout {
        spacing: Style.spacingSmall

        Icon {
            name: "lightbulb"
            color: Style.brand
        }
        Label {
            objectName: "tutorialHintText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Style.textPrimary
            font.pixelSize: Style.fontSizeSmall
            text: bubble.text
        }
        Button {
            objectName: "tutorialHintDone"
            flat: true
            text: qsTr("Got it")
            onClicked: bubble.close()
        }
    }
}
