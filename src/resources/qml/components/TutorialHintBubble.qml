import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// A tutorial hint beside the control it is about. It waits while the control
// is not really in view (hidden, disabled, scrolled out of its list or page,
// on a page that a page stack is still moving, or under an overlay of the
// window: the number pad, the call screen, an alert, a pop-up) or while the
// page's condition does not hold; the hint manager shows one hint at a time,
// after a quiet moment, once per hint name and account. It opens just under
// its target; a page may place it otherwise. Clicks beside it are the main
// page's guard's to take: the guard closes it, so that no click meant for the
// hint reaches the page beneath.
Popup {
    id: bubble

    property alias hintName: tutorialHint.hintName
    // The control the hint is about.
    property Item target: null
    property string text
    // What the page requires besides the target being on screen: a role, a
    // state of the account.
    property bool condition: true

    readonly property var targetWindow: target ? target.Window.window : null
    // The list or page that scrolls the target, if any.
    readonly property Item viewport: bubble.scrollingAncestor(target)
    // The page stacks the target's page is in: while one moves its pages,
    // the target is sliding in or out.
    readonly property var stacks: bubble.stacksAround(target)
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
    readonly property bool targetAtRest: stacks.every(stack => !stack.busy)
    // No overlay of the window lies over the target: every overlay says when
    // it covers what is beneath it, so one question answers for them all.
    readonly property bool targetUncovered: {
        void Covers.revision
        return target !== null && !Covers.hides(target)
    }
    readonly property bool targetOnScreen: condition && target !== null && target.visible && target.enabled
                                           && targetInView && targetAtRest && targetUncovered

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

    function stacksAround(item) {
        const found = []
        for (let up = item ? item.parent : null; up; up = up.parent) {
            if (up instanceof StackView)
                found.push(up)
        }
        return found
    }

    // Still opening counts as open: a hint under an overlay that has just
    // risen (the call screen, say) must not take the click meant for it.
    onTargetOnScreenChanged: {
        if (!targetOnScreen && visible)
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
    // Covered while its opening began: it goes at once.
    onOpened: {
        if (!targetOnScreen)
            close()
    }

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
