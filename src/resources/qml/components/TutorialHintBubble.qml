import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// A tutorial hint beside the control it is about. It waits while the control
// is not on screen (hidden, disabled, scrolled out of its list or page, or
// under the call screen) or while the page's condition does not hold; the
// hint manager shows one hint at a time, after a quiet moment, once per hint
// name and account. It opens just under its target; a page may place it
// otherwise. Clicks beside it are the main page's guard's to take: the guard
// closes it, so that no click meant for the hint reaches the page beneath.
Popup {
    id: bubble

    property alias hintName: tutorialHint.hintName
    // The control the hint is about.
    property Item target: null
    property string text
    // What the page requires besides the target being on screen: a role, a
    // state of the account.
    property bool condition: true
    // A hint about a control of the call screen; any other waits while the
    // call screen covers the window.
    property bool onCallScreen: false

    readonly property var targetWindow: target ? target.Window.window : null
    readonly property bool callScreenShown: targetWindow !== null && targetWindow.callScreenShown === true
    // The list or page that scrolls the target, if any.
    readonly property Item viewport: bubble.scrollingAncestor(target)
    readonly property bool targetInView: {
        if (!target)
            return false
        if (!viewport)
            return true
        // Whatever scrolls or resizes the view, or moves the target in it.
        void (viewport.contentY + viewport.contentHeight + viewport.height + target.y + target.height)
        const top = target.mapToItem(viewport, 0, 0).y
        return top >= -1 && top + target.height <= viewport.height + 1
    }
    readonly property bool targetOnScreen: condition && target !== null && target.visible && target.enabled
                                           && targetInView && (onCallScreen || !callScreenShown)

    readonly property var hint: TutorialHint {
        id: tutorialHint
        availableForDisplay: bubble.targetOnScreen
    }

    function scrollingAncestor(item) {
        for (let up = item ? item.parent : null; up; up = up.parent) {
            if (up instanceof Flickable)
                return up
        }
        return null
    }

    onTargetOnScreenChanged: {
        if (!targetOnScreen && opened)
            close()
    }

    parent: target
    x: target ? (target.width - width) / 2 : 0
    y: target ? target.height + Style.spacingTiny : 0
    width: Math.min(Style.alertMaxWidth, implicitWidth,
                    (targetWindow ? targetWindow.width : Style.alertMaxWidth) - 2 * Style.spacingSmall)
    padding: Style.spacingMedium
    // Kept inside the window, whatever the target's place.
    margins: Style.spacingSmall
    modal: false
    focus: false
    closePolicy: Popup.CloseOnEscape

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
