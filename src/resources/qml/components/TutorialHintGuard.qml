import QtQuick
import QtQuick.Window
import Zel.ViewModel.Utility 3.0

// While a tutorial hint is on show, this area covers the whole window (the
// call screen too) beneath the pop-ups: a click anywhere but on the hint
// closes the hint and reaches nothing else, so a user who clicks a hint away
// does not also press the button under it. When the application stops being
// active, the hint on show closes; the next one waits for the user's return
// and then for its quiet time.
MouseArea {
    id: guard

    // An item of the window to guard.
    required property Item host

    readonly property bool guarding: TutorialHintManager.tutorialOnShow && Qt.application.state === Qt.ApplicationActive

    objectName: "tutorialHintGuard"
    parent: host.Window.window ? host.Window.window.contentItem : host
    anchors.fill: parent
    // Above the window's pages and its call screen; pop-ups are above all.
    z: 1000
    visible: guarding
    enabled: guarding
    // Hovering does not light up the controls under the area either.
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons

    onClicked: {
        console.info("Clicked on protecting tutorial hint mouse area")
        TutorialHintManager.requestCloseHint()
    }

    Connections {
        target: Qt.application
        function onStateChanged(state) {
            if (state !== Qt.ApplicationActive && TutorialHintManager.tutorialOnShow) {
                console.info("App state changed, closing current hint")
                TutorialHintManager.requestCloseHint()
            }
        }
    }
}
